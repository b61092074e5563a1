/*
 * Pins how a text such as "3/5" is shown while its first number climbs from zero. The rule is
 * tested first on its own, as a pure function of text and fraction, then through a label driven
 * frame by frame by the runtime. The counting component writes its passing value beside the
 * label's text, so the text keeps the total.
 */
#include <gtest/gtest.h>

#include "platform/loop/Runtime.h"
#include "platform/ui/CountUp.h"
#include "platform/ui/Label.h"

namespace dw {
namespace {

TEST(CountUp, CountsTheFirstNumberUpAndEndsOnTheTextItself) {
    struct Case {
        std::string text;
        float fraction;
        std::string shown;
    };
    // The first number is multiplied by the fraction and rounded: 12 at 0.25 gives 3, and 3 at
    // 0.99 gives 2.97, shown as 3. Fractions outside 0 to 1 act like the nearer end. Twenty nines
    // exceed a 64-bit integer, and that text comes back unchanged.
    const Case cases[] = {
        {.text = "3/5", .fraction = 0.0f, .shown = "0/5"},
        {.text = "3/5", .fraction = 0.5f, .shown = "2/5"},  // 1.5 rounds to 2
        {.text = "3/5", .fraction = 0.99f, .shown = "3/5"},
        {.text = "3/5", .fraction = 1.0f, .shown = "3/5"},
        {.text = "3/5", .fraction = 2.0f, .shown = "3/5"},
        {.text = "12/40", .fraction = 0.25f, .shown = "3/40"},
        {.text = "<b>120</b> of 200", .fraction = 0.5f, .shown = "<b>60</b> of 200"},
        {.text = "0/0", .fraction = 0.5f, .shown = "0/0"},
        {.text = "no number", .fraction = 0.5f, .shown = "no number"},
        {.text = "3/5", .fraction = -1.0f, .shown = "0/5"},
        {.text = "99999999999999999999/5", .fraction = 0.5f, .shown = "99999999999999999999/5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountUp::countedText(c.text, c.fraction), c.shown)
            << c.text << " at " << c.fraction;
    }
}

TEST(CountUp, ALabelShownCountsOverItsDurationWhileItsTextStaysTheTotal) {
    Runtime runtime;
    SceneObject object = runtime.scene().create("Total");
    Label& label = runtime.scene().add<Label>(object);
    label.text = "8/10";
    CountUp& count = runtime.scene().add<CountUp>(object);
    count.duration = 0.6f;
    runtime.scene().createAllShown();
    EXPECT_EQ(label.drawnText(), "0/10") << "shown, the count starts at 0 before any frame";
    struct Step {
        float seconds;
        std::string drawn;
    };
    // Frame by frame: the first frame has no time yet, then a tenth, then the rest and beyond.
    const Step steps[] = {{.seconds = 0.0f, .drawn = "0/10"},  {.seconds = 0.15f, .drawn = "2/10"},
                          {.seconds = 0.15f, .drawn = "4/10"}, {.seconds = 0.15f, .drawn = "6/10"},
                          {.seconds = 0.15f, .drawn = "8/10"}, {.seconds = 0.5f, .drawn = "8/10"}};
    // Each 0.15 is a quarter of the 0.6 duration, so 8 climbs by 2 a frame.
    for (const Step& step : steps) {
        runtime.frame(step.seconds);
        EXPECT_EQ(label.text, "8/10");
        EXPECT_EQ(label.drawnText(), step.drawn) << "after " << step.seconds;
    }
    EXPECT_TRUE(label.shownText.empty()) << "the finished count draws the text itself";
}

}  // namespace
}  // namespace dw
