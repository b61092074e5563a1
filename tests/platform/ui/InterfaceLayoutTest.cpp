/*
 * Checks the layout pass that pushes overlapping elements apart and widens elements to hold their
 * labels' texts. The tests build elements on a bare screen, run the pass with a text measurer that
 * needs no font, then read back the resulting rectangles. Nudges and fitted sizes come from the
 * pass, so it has to run after the elements are set up and again after a text changes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/loop/Runtime.h"
#include "platform/ui/InterfaceLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiElement.h"

namespace dw {
namespace {

// Elements placed from the screen's top left by offset, on the 540 x 960 reference screen.
struct Screen {
    Runtime runtime;

    // With the anchor at zero the offset is the element's centre in reference pixels, so {200,
    // 100} sized {100, 40} spans x 150 to 250 and y 80 to 120.
    UiElement& element(Vec2 centre, Vec2 size, bool keepApart) {
        SceneObject object = runtime.scene().create("Element");
        UiElement& placed = runtime.scene().add<UiElement>(object);
        placed.anchor = Vec2{0.0f};
        placed.offset = centre;
        placed.size = size;
        placed.keepApart = keepApart;
        return placed;
    }
};

// Every width is the guess: 0.72 of the pixel height per character, bold.
Vec2 guess(const std::string& text, float pixelHeight, bool) {
    // The caller's bold flag is dropped and true is passed instead, so expected widths in the
    // tests must be estimated as bold too.
    return InterfaceLayout::estimate(text, pixelHeight, true);
}

TEST(InterfaceLayout, NudgesOverlappingLabelsOfARowApartAsLittleAsItTakes) {
    Screen screen;
    // Centres 30 apart under widths of 100 overlap by 70. The third label sits 10 lower, which
    // still leaves it in the row, since the heights of 40 overlap.
    std::vector<UiElement*> row{&screen.element({200, 100}, {100, 40}, true),
                                &screen.element({230, 100}, {100, 40}, true),
                                &screen.element({260, 110}, {100, 40}, true)};
    UiElement& below = screen.element({230, 300}, {100, 40}, true);
    UiElement& other = screen.element({230, 100}, {100, 40}, false);
    InterfaceLayout::arrange(screen.runtime.scene(), guess);

    // The centres start at 200, 230 and 260, a mean of 230. Spreading must keep that mean, so the
    // outer two move by equal amounts in opposite directions.
    float centres = 0.0f;
    for (size_t i = 0; i < row.size(); ++i) {
        const ScreenRect rect = row[i]->screenRect();
        EXPECT_EQ(rect.size(), (Vec2{100, 40})) << "moved, not resized";
        EXPECT_EQ(row[i]->nudge.y, 0.0f) << "sideways only";
        centres += rect.center().x;
        if (i > 0) {
            EXPECT_NEAR(rect.min.x - row[i - 1]->screenRect().max.x, InterfaceLayout::kGap, 1e-3f)
                << "in their order, each just clear of the one before";
        }
    }
    EXPECT_NEAR(centres / 3.0f, 230.0f, 1e-3f) << "the row as a whole stays where it was";
    EXPECT_EQ(below.nudge, Vec2{0.0f}) << "a label of another row that overlaps none";
    EXPECT_EQ(other.nudge, Vec2{0.0f}) << "a label that does not keep apart";
}

TEST(InterfaceLayout, KeepsASpreadRowOnTheScreen) {
    Screen screen;
    UiElement& left = screen.element({40, 100}, {100, 40}, true);
    // The mean centre is 50, and two widths of 100 spread about it would start left of 0. The row
    // therefore has to shift right until its left edge touches the screen's.
    UiElement& right = screen.element({60, 100}, {100, 40}, true);
    InterfaceLayout::arrange(screen.runtime.scene(), guess);
    EXPECT_NEAR(left.screenRect().min.x, 0.0f, 1e-3f);
    EXPECT_GE(right.screenRect().min.x, left.screenRect().max.x);
}

TEST(InterfaceLayout, SizesAnElementToTheWidestTextItsLabelMayShow) {
    Screen screen;
    UiElement& fitted = screen.element({270, 100}, {80, 42}, false);
    Label& label = screen.runtime.scene().add<Label>(fitted.object());
    label.fontSize = 30.0f;
    label.bold = true;
    label.fitPadding = 12.0f;
    label.text = "0/3";
    label.fitTexts = {"0/3", "FULL", "2/3"};
    UiElement& plain = screen.element({270, 300}, {80, 42}, false);
    // This text is far wider than 80 by the same estimate, so the check at the end shows that a
    // label with no fitTexts leaves its element's size alone.
    screen.runtime.scene().add<Label>(plain.object()).text = "FULL FULL";
    InterfaceLayout::arrange(screen.runtime.scene(), guess);

    // At 0.72 of 30 pixels a character, the four of "FULL" take 86.4. Padding of 12 on both sides
    // makes 110.4, wider than the element's own 80.
    const float widest = InterfaceLayout::estimate("FULL", 30.0f, true).x;
    EXPECT_FLOAT_EQ(fitted.screenRect().size().x, widest + 24.0f);
    EXPECT_FLOAT_EQ(fitted.screenRect().size().y, 42.0f);
    EXPECT_FLOAT_EQ(fitted.screenRect().center().x, 270.0f) << "grown about its place";
    label.text = "a longer text";
    InterfaceLayout::arrange(screen.runtime.scene(), guess);
    EXPECT_FLOAT_EQ(fitted.screenRect().size().x,
                    InterfaceLayout::estimate(label.text, 30.0f, true).x + 24.0f)
        << "the text shown counts too";
    EXPECT_FLOAT_EQ(plain.screenRect().size().x, 80.0f) << "without texts to fit, its own size";
}

}  // namespace
}  // namespace dw
