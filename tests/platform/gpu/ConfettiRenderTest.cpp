/*
 * Draws a confetti burst offscreen and counts its coloured pixels, then checks that equal seeds
 * give equal pieces. SetUp builds one window with a panel and a confetti layer, and runtime.frame
 * moves the burst on by the given seconds. Counting turns the scene as it then stands into a
 * RenderFrame, draws it and sorts the pixels by colour.
 */
#include "platform/gpu/SceneView.h"
#include "platform/ui/ConfettiLayer.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiElement.h"
#include "support/OffscreenGl.h"

namespace dw {
namespace {

using test_support::OffscreenGl;

// A dark full-screen window that throws pure red and pure green confetti when shown.
class ConfettiRenderTest : public OffscreenGl {
protected:
    void SetUp() override {
        OffscreenGl::SetUp();
        runtime.setScreenSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        window = runtime.scene().create("Window");
        runtime.scene().add<UiElement>(window).stretch = true;
        runtime.scene().add<Panel>(window).color = {0.05f, 0.05f, 0.1f, 1.0f};
        layer = &runtime.scene().add<ConfettiLayer>(window);
        layer->color1 = layer->color3 = {1.0f, 0.0f, 0.0f, 1.0f};
        layer->color2 = layer->color4 = {0.0f, 1.0f, 0.0f, 1.0f};
        layer->size = 24.0f;
        runtime.scene().createAllShown();
    }

    // Pixels far nearer red, and green, than the window behind them.
    std::pair<int, int> redAndGreenPixels() {
        SceneView view(runtime, meshes());
        RenderFrame frame;
        view.describe(frame);
        Image image = draw(frame);
        int red = 0;
        int green = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Vec3 c = colorAt(image, {x, y});
                // Channels run from 0 to 255 here. The panel is about (13, 13, 26), so it counts
                // as neither colour, and an even mix of it with a red piece has a red of about
                // 134, which is too weak to count as well.
                red += c.r > 200.0f && c.g < 60.0f ? 1 : 0;
                green += c.g > 200.0f && c.r < 60.0f ? 1 : 0;
            }
        }
        return {red, green};
    }

    Runtime runtime;
    SceneObject window;
    ConfettiLayer* layer = nullptr;
};

TEST_F(ConfettiRenderTest, ColouredPiecesFallOverTheWindowAndAreGoneWhenTheBurstEnds) {
    runtime.frame(0.0f);
    runtime.frame(0.3f);
    const auto [red, green] = redAndGreenPixels();
    EXPECT_GT(red, 20);
    EXPECT_GT(green, 20);
    // Twenty steps of 0.1 on top of the 0.3 already run make 2.3 seconds, by which time the burst
    // has to be over.
    for (int i = 0; i < 20; ++i) {
        runtime.frame(0.1f);
    }
    ASSERT_TRUE(layer->over());
    EXPECT_EQ(redAndGreenPixels(), std::make_pair(0, 0));
}

TEST_F(ConfettiRenderTest, TheSameSeedThrowsTheSamePieces) {
    runtime.frame(0.0f);
    runtime.frame(0.25f);
    // This layer is in no scene, so onCreate and advance are called by hand, with the seed and
    // size copied before onCreate. Its colours are left alone because only positions are compared.
    ConfettiLayer again;
    again.seed = layer->seed;
    again.size = layer->size;
    again.onCreate();
    again.advance(0.25f);
    ASSERT_EQ(again.pieces().size(), layer->pieces().size());
    for (std::size_t i = 0; i < again.pieces().size(); ++i) {
        EXPECT_EQ(again.pieces()[i].position, layer->pieces()[i].position) << i;
    }
}

}  // namespace
}  // namespace dw
