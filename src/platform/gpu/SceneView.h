#pragma once

#include "platform/gpu/RenderFrame.h"
#include "platform/loop/Runtime.h"

namespace dw {

// Describes what the scene shows this frame: its meshes through the main camera, the sparks
// of effects, the snow ground and the interface, in the order it is drawn.
class SceneView {
public:
    explicit SceneView(Runtime& runtime) : runtime_(runtime) {}

    void describe(RenderFrame& frame);

private:
    void addMeshes(RenderFrame& frame);
    void addParticles(RenderFrame& frame);
    void addInterface(RenderFrame& frame);
    void addInterfaceItems(SceneObject object, std::vector<UiItem>& world,
                           std::vector<UiItem>& screen);

    Runtime& runtime_;
};

MeshKind meshKindOf(const std::string& name);

}  // namespace dw
