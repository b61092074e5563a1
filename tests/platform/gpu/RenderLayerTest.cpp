/*
 * Checks how the renderer drives a render layer through a frame: it hands over the surfaces and
 * the shadow casters, then calls the layer during and after the opaque meshes. A recording layer,
 * installed through the renderer options, writes what it is told into a Calls record owned by the
 * fixture. The tests draw offscreen frames and compare that record, the draw-call statistics and
 * the pixels with what the frame held. The record keeps growing from draw to draw, so a test that
 * draws twice has to reset it in between.
 */
#include <string>
#include <vector>

#include "platform/canvas/ShaderRegistry.h"
#include "support/OffscreenGl.h"

namespace dw {
namespace {

using test_support::OffscreenGl;

constexpr Vec4 kRed{0.93f, 0.27f, 0.25f, 1.0f};

// What a layer was told, in order.
struct Calls {
    std::vector<std::string> moments;
    size_t surfaces = 0;
    size_t casters = 0;
    float filterReach = 0.0f;
};

// Writes down every moment it is called at and counts a draw call after the opaque meshes.
class RecordingLayer final : public RenderLayer {
public:
    explicit RecordingLayer(Calls& calls) : calls_(calls) {}
    void prepare(const RenderFrame& frame, FrameSetup& /*setup*/) override {
        calls_.moments.push_back("prepare");
        calls_.surfaces = frame.surfaces.size();
    }
    void receiveShadows(const ShadowCasters& casters) override {
        calls_.moments.push_back("shadows");
        // A null caster list is recorded as zero casters, so the record cannot tell it from an
        // empty list.
        calls_.casters = casters.casters ? casters.casters->size() : 0;
        calls_.filterReach = casters.filterReach;
    }
    void drawOpaque(const RenderFrame& /*frame*/, RenderPass& /*pass*/) override {
        calls_.moments.push_back("opaque");
    }
    void drawAfterOpaque(const RenderFrame& /*frame*/, RenderPass& pass) override {
        calls_.moments.push_back("after opaque");
        // Nothing is drawn here; raising the count is what makes the layer visible in the
        // renderer's statistics.
        pass.countDrawCall();
    }

private:
    Calls& calls_;
};

class RenderLayerTest : public OffscreenGl {
protected:
    RendererOptions rendererOptions() override {
        RendererOptions options;
        options.look.layers.push_back([this] { return std::make_unique<RecordingLayer>(calls); });
        return options;
    }

    Calls calls;
};

TEST_F(RenderLayerTest, ALayerIsCalledAtEachMomentOfTheFrameInOrder) {
    RenderFrame frame = frameLookingAtOrigin();
    frame.meshes.push_back(mesh("Box", {1.0f, 0.5f, 0.0f}, Vec3{1.0f}, kRed));
    frame.meshes.push_back(mesh("Sphere", {-1.0f, 0.5f, 0.0f}, Vec3{1.0f}, kRed));
    // Flat things throw no shadow: not a caster.
    frame.meshes.push_back(mesh("Plane", Vec3{0.0f}, Vec3{10.0f}, kRed));
    draw(frame);
    EXPECT_EQ(calls.moments,
              (std::vector<std::string>{"prepare", "shadows", "opaque", "after opaque"}));
    EXPECT_EQ(calls.casters, 2u);
    EXPECT_GT(calls.filterReach, 0.0f);
    const int withLayer = renderer->stats().drawCalls;

    // Nothing throws a shadow: the layer hears so.
    frame.meshes = {frame.meshes.back()};
    // Without this reset the second frame would append its four moments to the first four, and the
    // size check below would see 8.
    calls = {};
    draw(frame);
    EXPECT_EQ(calls.moments.size(), 4u);
    EXPECT_EQ(calls.casters, 0u);
    EXPECT_EQ(renderer->stats().drawCalls, 2) << "the plane and the layer's own";
    EXPECT_GT(withLayer, renderer->stats().drawCalls);
}

TEST_F(RenderLayerTest, SurfacesGoToTheLayersAndTheRendererDrawsNoneOfThem) {
    const ShaderInfo surfaceShader{.name = "Test/Surface",
                                   .shading = QuadShading::None,
                                   .textureProperty = "_Tex",
                                   .cullsBackFaces = false,
                                   .use = ShaderUse::Surface};
    RenderFrame frame = frameLookingAtOrigin();
    frame.clearColor = {0.2f, 0.4f, 0.6f, 1.0f};
    SurfaceDraw surface;
    surface.shader = &surfaceShader;
    surface.mesh = meshes().idOf("Box");
    surface.model = glm::scale(Mat4{1.0f}, Vec3{4.0f});
    surface.color = kRed;
    frame.surfaces = {surface, surface};
    const Image image = draw(frame);
    EXPECT_EQ(calls.surfaces, 2u);
    const Vec3 centre = colorAt(image, pixelOf(frame, Vec3{0.0f}));
    // 0.2 and 0.6 of the clear colour times 255 give 51 and 153, while the red channel of an unlit
    // kRed box would be about 237.
    EXPECT_NEAR(centre.r, 51.0f, 1.0f) << "only the clear colour where the box would be";
    EXPECT_NEAR(centre.b, 153.0f, 1.0f);
}

}  // namespace
}  // namespace dw
