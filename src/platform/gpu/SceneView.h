#pragma once

#include "platform/gpu/MeshRegistry.h"
#include "platform/gpu/RenderFrame.h"
#include "platform/loop/Runtime.h"
#include "platform/ui/InterfaceLayout.h"

namespace dw {

class MeshRenderer;

// Describes what the scene shows this frame: its meshes through the main camera, the surfaces
// its render layers draw (mesh renderers whose shader is registered as a surface), the sparks
// of effects and the interface, in the order it is drawn. Mesh names are looked up in
// `meshes`, the registry the renderer was made with.
class SceneView {
public:
    SceneView(Runtime& runtime, const MeshRegistry& meshes) : runtime_(runtime), meshes_(meshes) {}

    void describe(RenderFrame& frame);
    // How the interface's texts measure where they are drawn (the renderer's fonts); without
    // it, widths are guessed.
    void setTextMeasure(TextMeasure measure) { measure_ = std::move(measure); }

private:
    void addMeshes(RenderFrame& frame);
    const ShaderInfo* surfaceShaderOf(const MeshRenderer& renderer) const;
    void addSurface(RenderFrame& frame, const MeshRenderer& renderer, const ShaderInfo& shader,
                    const Mat4& model);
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
    TextMeasure measure_;
    // Labels over the world and the windows, gathered apart each frame.
    UiItems worldItems_;
    UiItems screenItems_;
};

}  // namespace dw
