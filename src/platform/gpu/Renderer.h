#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Gl.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/MeshData.h"
#include "platform/gpu/MeshInstance.h"
#include "platform/gpu/MeshRegistry.h"
#include "platform/gpu/RenderFrame.h"
#include "platform/gpu/RenderLayer.h"
#include "platform/gpu/RenderLook.h"

namespace dw {

class HeldPicture;
class MeshLibrary;
class ShaderProgram;
class ShadowMap;
class ShadowFit;
class ParticleBatch;
class UiPainter;
class TextRenderer;

struct RendererOptions {
    int shadowMapSize = 1024;
    std::string fontFamily = "DejaVu Sans";
    RenderLook look;
};

// What the last frame cost the GPU, for benchmarks and tests.
struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int particles = 0;
    int uiItems = 0;
    size_t cachedTexts = 0;
    // 1 when the sun's depth map was drawn this frame, 0 when last frame's still held.
    int shadowPasses = 0;
};

// Draws RenderFrames with OpenGL ES 3.0 into the current context's default framebuffer.
// Needs a current context (see Window); throws std::runtime_error if a shader, a render target,
// the font or one of the look's layers cannot be made. Every mesh of `meshes` is built and
// uploaded here, and every layer of the look made; later additions are not seen. The frame's
// surfaces are left to the layers.
class Renderer {
public:
    explicit Renderer(const RendererOptions& options = {},
                      const MeshRegistry& meshes = MeshRegistry{});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void draw(const RenderFrame& frame);

    // Size in pixels of a text as draw() would show it, tags applied.
    Vec2 measureText(const UiText& text);

    // The pixels of the last drawn frame; read from the back buffer, so take it before the
    // window swaps.
    Image capture() const;
    bool saveScreenshot(const std::string& path) const;

    // A picture kept across frames, so that one set of frames can give way to the next
    // without a cut. `holdPicture` keeps the frame just drawn (call it before the window
    // swaps), replacing any picture kept before; false when the GPU kept none.
    // `drawHeldPicture` lays it over the frame just drawn at `opacity` (1 hides that frame,
    // 0 draws nothing), and does nothing while no picture is kept. `drawHeldPictureAlone`
    // makes a frame of the kept picture only, whole, at the given size, for when nothing under
    // it would show. A frame with no picture kept costs nothing more.
    bool holdPicture();
    void drawHeldPicture(float opacity);
    void drawHeldPictureAlone(int width, int height);
    void releaseHeldPicture();
    bool holdsPicture() const;

    const RenderStats& stats() const { return stats_; }

private:
    struct Batch {
        MeshId mesh = kBoxMesh;
        bool mirrored = false;
        size_t first = 0;
        size_t count = 0;
    };

    void collectInstances(const RenderFrame& frame);
    void collectTransparent(const RenderFrame& frame, std::vector<size_t>& order);
    void uploadInstances();
    Mat4 fitShadow(const RenderFrame& frame);
    void castShadows(const RenderFrame& frame, float texel);
    float swingReach(Vec3 boundsMin, Vec3 boundsMax) const;
    void drawShadows(const Mat4& lightViewProjection);
    bool shadowsChanged(const RenderFrame& frame, const Mat4& lightViewProjection);
    void prepareLighting(ShaderProgram& program, const RenderFrame& frame);
    void drawMeshes(const RenderFrame& frame, const std::vector<Batch>& batches);
    void findCasters(const RenderFrame& frame);
    void drawBatches(const std::vector<Batch>& batches, Detail detail);
    void drawShadowBatches(const std::vector<Batch>& batches);

    RendererOptions options_;
    // What the layers draw with: the lighting of the frame being drawn.
    class LayerPass final : public RenderPass {
    public:
        explicit LayerPass(Renderer& renderer) : renderer_(renderer) {}
        void applyLighting(ShaderProgram& program) override;
        void bindTexture(int unit, std::uint32_t texture) override;
        void setCulling(bool on) override;
        void countDrawCall() override;
        const RenderFrame* frame = nullptr;

    private:
        Renderer& renderer_;
    };

    GLuint instanceBuffer_ = 0;
    std::unique_ptr<MeshLibrary> meshes_;
    std::unique_ptr<ShaderProgram> sceneProgram_;
    std::unique_ptr<ShaderProgram> shadowProgram_;
    std::unique_ptr<ShadowMap> shadowMap_;
    std::unique_ptr<ParticleBatch> particles_;
    std::unique_ptr<UiPainter> ui_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<HeldPicture> held_;
    std::vector<std::unique_ptr<RenderLayer>> layers_;
    LayerPass layerPass_{*this};
    FrameSetup setup_;

    std::vector<MeshInstance> instances_;
    // Opaque draws by mesh and facing (two per mesh), kept between frames to spare allocations.
    std::vector<std::vector<size_t>> groups_;
    std::vector<size_t> seeThrough_;
    std::vector<Batch> opaque_;
    std::vector<Batch> transparent_;
    WalkRig walkRig_;
    // This frame's shadow casters, for the layers; kept to spare allocations.
    std::vector<ShadowCaster> casters_;
    Mat4 lightMatrix_{1.0f};
    float normalBias_ = 0.0f;
    // What the shadow map was last drawn from (the sun's fit, then each caster's mesh, place
    // and walk), and this frame's; a frame that matches draws the same depths, so it skips it.
    std::vector<float> shadowKey_;
    std::vector<float> nextShadowKey_;
    bool shadowMapDrawn_ = false;
    int width_ = 0;
    int height_ = 0;
    RenderStats stats_;
};

}  // namespace dw
