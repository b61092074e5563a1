/*
 * Checks the interface part of a frame: rounded rectangles and text, drawn in pixel coordinates.
 * The fixture's helpers build UiItems, which the tests push into a frame's ui list before drawing
 * it offscreen and reading pixels back. Text tests also ask the renderer to measure the same
 * label, so that measuring and drawing are held to the same box. The last test leaves pixels aside
 * and reads the count of cached texts from the renderer's statistics.
 */
#include "support/OffscreenGl.h"

namespace dw {
namespace {

using test_support::OffscreenGl;

class RendererInterfaceTest : public OffscreenGl {
protected:
    static UiItem rect(Vec2 min, Vec2 max, Vec4 color, float radius) {
        UiItem item;
        item.rect = {min, max, color, radius};
        return item;
    }

    static UiItem text(const std::string& words, Vec2 anchor, float size) {
        UiItem item;
        item.kind = UiItem::Kind::Text;
        item.text.text = words;
        item.text.anchor = anchor;
        item.text.pixelHeight = size;
        return item;
    }

    // The frame has no meshes and a black background, so a lit pixel can only come from a UI item.
    static RenderFrame plainFrame() {
        RenderFrame frame = frameLookingAtOrigin();
        frame.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
        return frame;
    }
};

TEST_F(RendererInterfaceTest, RoundedRectsFillTheirBoxButNotTheirCorners) {
    RenderFrame frame = plainFrame();
    frame.ui.push_back(rect({10.0f, 20.0f}, {90.0f, 60.0f}, {0.0f, 0.8f, 0.0f, 1.0f}, 12.0f));
    Image image = draw(frame);
    Vec3 inside = colorAt(image, {50, 40});
    EXPECT_NEAR(inside.g, 204.0f, 1.0f);
    EXPECT_NEAR(inside.r, 0.0f, 1.0f);
    // x = 11 lies just inside the left edge at 10, and y = 40 is halfway down, clear of both
    // rounded corners.
    EXPECT_NEAR(colorAt(image, {11, 40}).g, 204.0f, 1.0f) << "straight edge, inside";
    // The corner's arc is centred at (22, 32), which is 12 in from both edges. Pixel (11, 21) is
    // about 15.6 away from that centre, so it is inside the box but outside the arc.
    EXPECT_LT(colorAt(image, {11, 21}).g, 10.0f) << "cut-off corner";
    EXPECT_LT(colorAt(image, {95, 40}).g, 1.0f) << "outside";
}

TEST_F(RendererInterfaceTest, ItemsDrawInListOrderAndBlend) {
    RenderFrame frame = plainFrame();
    frame.ui.push_back(rect({0.0f, 0.0f}, {100.0f, 100.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, 0.0f));
    frame.ui.push_back(rect({0.0f, 0.0f}, {50.0f, 100.0f}, {0.0f, 0.0f, 1.0f, 0.5f}, 0.0f));
    Image image = draw(frame);
    Vec3 covered = colorAt(image, {25, 50});
    // Blue at alpha 0.5 over opaque red leaves half of each, 127.5 of 255. Drawn the other way
    // round, the opaque red would hide the blue.
    EXPECT_NEAR(covered.r, 128.0f, 2.0f);
    EXPECT_NEAR(covered.b, 128.0f, 2.0f);
    EXPECT_NEAR(colorAt(image, {75, 50}).r, 255.0f, 1.0f);
}

TEST_F(RendererInterfaceTest, TextLightsPixelsOnlyInsideItsMeasuredBox) {
    RenderFrame frame = plainFrame();
    UiItem label = text("FULL 3/5", {80.0f, 120.0f}, 24.0f);
    label.text.bold = true;
    Vec2 size = renderer->measureText(label.text);
    // A measurement that is too small stops the test here, before a useless box is built from it.
    ASSERT_GT(size.x, 40.0f);
    ASSERT_GT(size.y, 20.0f);
    frame.ui.push_back(label);
    Image image = draw(frame);
    // The label keeps its default alignment, and the anchor is taken as the middle of the box both
    // across and down.
    Vec2 low = Vec2{80.0f, 120.0f} - size * 0.5f;
    Vec2 high = Vec2{80.0f, 120.0f} + size * 0.5f;
    int lit = 0;
    int strayed = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            bool on = brightness(colorAt(image, {x, y})) > 128.0f;
            // One pixel of slack around the box allows for rounding of the text's position.
            bool inside = x >= low.x - 1 && x <= high.x + 1 && y >= low.y - 1 && y <= high.y + 1;
            lit += on && inside ? 1 : 0;
            strayed += on && !inside ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 60);
    EXPECT_EQ(strayed, 0);
}

TEST_F(RendererInterfaceTest, AlignmentPutsTheAnchorAtTheLeftCentreOrRight) {
    struct AlignCase {
        TextAlign align;
        float anchorX;
    };
    const AlignCase cases[] = {{.align = TextAlign::Left, .anchorX = 10.0f},
                               {.align = TextAlign::Center, .anchorX = 80.0f},
                               {.align = TextAlign::Right, .anchorX = 150.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        RenderFrame frame = plainFrame();
        UiItem label = text("MMMM", {c.anchorX, 100.0f}, 20.0f);
        label.text.align = c.align;
        frame.ui.push_back(label);
        Image image = draw(frame);
        // These starting values let min and max work from the first lit pixel. If no pixel is lit,
        // last stays -1 and the assertion below ends the test before anything is compared.
        int first = kWidth;
        int last = -1;
        for (int y = 85; y < 115; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (brightness(colorAt(image, {x, y})) > 128.0f) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        ASSERT_GE(last, 0);
        float width = renderer->measureText(label.text).x;
        // With a measured width of 60, a centred label anchored at 80 should run from 50 to 110,
        // and a right-aligned one anchored at 150 from 90 to 150.
        float expectedFirst = c.align == TextAlign::Left     ? c.anchorX
                              : c.align == TextAlign::Center ? c.anchorX - width / 2
                                                             : c.anchorX - width;
        EXPECT_NEAR(first, expectedFirst, 3.0f);
        EXPECT_NEAR(last, expectedFirst + width, 4.0f);
    }
}

TEST_F(RendererInterfaceTest, TextTakesItsColourAndTheColourTags) {
    RenderFrame frame = plainFrame();
    UiItem tinted = text("HHHH", {80.0f, 60.0f}, 28.0f);
    tinted.text.bold = true;
    tinted.text.color = {1.0f, 0.0f, 0.0f, 1.0f};
    UiItem tagged = text("<color=#00ff00>HHHH</color>", {80.0f, 160.0f}, 28.0f);
    tagged.text.bold = true;
    frame.ui.push_back(tinted);
    frame.ui.push_back(tagged);
    Image image = draw(frame);
    // Finds the brightest pixel in the rows from top up to, but not including, bottom. Glyph edges
    // blend into the black background, so the brightest pixel comes closest to the text's own
    // colour.
    auto strongest = [&](int top, int bottom) {
        Vec3 best{0.0f};
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                Vec3 color = colorAt(image, {x, y});
                best = brightness(color) > brightness(best) ? color : best;
            }
        }
        return best;
    };
    Vec3 red = strongest(40, 80);
    Vec3 green = strongest(140, 180);
    EXPECT_GT(red.r, 200.0f);
    EXPECT_LT(red.g, 30.0f);
    EXPECT_GT(green.g, 200.0f);
    EXPECT_LT(green.r, 30.0f);
}

TEST_F(RendererInterfaceTest, MeasureFollowsTagsWeightAndSize) {
    auto measure = [&](const std::string& words, float size, bool bold) {
        UiText label;
        label.text = words;
        label.pixelHeight = size;
        label.bold = bold;
        return renderer->measureText(label);
    };
    EXPECT_EQ(measure("", 24.0f, false), Vec2{0.0f});
    EXPECT_GT(measure("LEVEL 10", 24.0f, false).x, measure("LEVEL 1", 24.0f, false).x);
    EXPECT_GT(measure("WWW", 24.0f, true).x, measure("WWW", 24.0f, false).x);
    // Twice the pixel height should give about twice the line height; 1.8 leaves room for
    // rounding.
    EXPECT_GT(measure("A", 48.0f, false).y, measure("A", 24.0f, false).y * 1.8f);
    // Exact equality is meant here: a tag must pick the same style as the matching field and add
    // no width of its own.
    EXPECT_EQ(measure("<b>AB</b>", 24.0f, false), measure("AB", 24.0f, true));
    EXPECT_EQ(measure("<size=48>A</size>", 24.0f, false), measure("A", 48.0f, false));
    EXPECT_EQ(measure("<color=#ff0000>AB</color>", 24.0f, false), measure("AB", 24.0f, false));
}

TEST_F(RendererInterfaceTest, TextTexturesAreMadeOncePerTextSizeAndColour) {
    RenderFrame frame = plainFrame();
    frame.ui.push_back(text("2/5", {40.0f, 40.0f}, 24.0f));
    frame.ui.push_back(text("2/5", {120.0f, 40.0f}, 24.0f));
    renderer->draw(frame);
    renderer->draw(frame);
    // Two labels over two frames share one entry, because they differ in their anchor alone.
    EXPECT_EQ(renderer->stats().cachedTexts, 1u);
    frame.ui[1].text.color = {1.0f, 0.0f, 0.0f, 1.0f};
    frame.ui.push_back(text("2/5", {80.0f, 100.0f}, 30.0f));
    renderer->draw(frame);
    // The first label keeps its entry, the recoloured one needs a second and the 30-pixel one a
    // third.
    EXPECT_EQ(renderer->stats().cachedTexts, 3u);
}

}  // namespace
}  // namespace dw
