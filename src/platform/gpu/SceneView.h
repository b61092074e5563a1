#pragma once

#include "platform/gpu/MeshRegistry.h"
#include "platform/gpu/RenderFrame.h"
#include "platform/loop/Runtime.h"

namespace dw {

class MeshRenderer;

// Describes what the scene shows this frame: its meshes through the main camera, the sparks
// of effects, the footprint ground and the interface, in the order it is drawn. Mesh names are
// looked up in `meshes`, the registry the renderer was made with.
class SceneView {
public:
    SceneView(Runtime& runtime, const MeshRegistry& meshes) : runtime_(runtime), meshes_(meshes) {}

    void describe(RenderFrame& frame);

private:
    void addMeshes(RenderFrame& frame);
    unsigned pathTextureOf(const MeshRenderer& renderer);
    void addParticles(RenderFrame& frame);
    void addInterface(RenderFrame& frame);
    void addConfetti(SceneObject object, std::vector<UiItem>& screen);
    void addInterfaceItems(SceneObject object, std::vector<UiItem>& world,
                           std::vector<UiItem>& screen);

    Runtime& runtime_;
    const MeshRegistry& meshes_;
};

}  // namespace dw
