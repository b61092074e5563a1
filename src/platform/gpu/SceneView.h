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
    TextureId pathTextureOf(const MeshRenderer& renderer);
    void addParticles(RenderFrame& frame);
    // Items gathered in place: a frame reuses the last frame's items and their strings.
    struct UiItems {
        std::vector<UiItem> items;
        size_t used = 0;
        UiItem& next();
    };

    void addInterface(RenderFrame& frame);
    void addConfetti(SceneObject object, UiItems& screen);
    void addInterfaceItems(SceneObject object, UiItems& world, UiItems& screen);

    Runtime& runtime_;
    const MeshRegistry& meshes_;
    // Labels over the world and the windows, gathered apart each frame.
    UiItems worldItems_;
    UiItems screenItems_;
};

}  // namespace dw
