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
    const Case cases[] = {
        {"3/5", 0.0f, "0/5"},
        {"3/5", 0.5f, "2/5"},  // 1.5 rounds to 2
        {"3/5", 0.99f, "3/5"},
        {"3/5", 1.0f, "3/5"},
        {"3/5", 2.0f, "3/5"},
        {"12/40", 0.25f, "3/40"},
        {"<b>120</b> of 200", 0.5f, "<b>60</b> of 200"},
        {"0/0", 0.5f, "0/0"},
        {"no number", 0.5f, "no number"},
        {"3/5", -1.0f, "0/5"},
        {"99999999999999999999/5", 0.5f, "99999999999999999999/5"},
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
    const Step steps[] = {{0.0f, "0/10"},  {0.15f, "2/10"}, {0.15f, "4/10"},
                          {0.15f, "6/10"}, {0.15f, "8/10"}, {0.5f, "8/10"}};
    for (const Step& step : steps) {
        runtime.frame(step.seconds);
        EXPECT_EQ(label.text, "8/10");
        EXPECT_EQ(label.drawnText(), step.drawn) << "after " << step.seconds;
    }
    EXPECT_TRUE(label.shownText.empty()) << "the finished count draws the text itself";
}

}  // namespace
}  // namespace dw
