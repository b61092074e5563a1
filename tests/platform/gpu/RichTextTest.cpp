/*
 * Feeds tagged strings to RichText::parse and compares the spans it returns, in order, with the
 * text and style expected of each. A base TextSpan carries the style that holds wherever no tag
 * overrides it, so each test sets one up before parsing. RichText::plain is checked separately for
 * the same split between real tags, which vanish, and unknown ones, which stay as text.
 */
#include <gtest/gtest.h>

#include "platform/gpu/RichText.h"

namespace dw {
namespace {

struct ExpectedSpan {
    std::string text;
    bool bold;
    int size;
    Vec4 color;
};

constexpr Vec4 kWhite{1.0f};
constexpr Vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};

TEST(RichText, SplitsTaggedTextIntoStyledSpans) {
    struct Case {
        std::string text;
        std::vector<ExpectedSpan> spans;
    };
    // Tags nest: in the red r, blue b, red r case the inner closing tag brings back red, not the
    // base white. A closing tag with nothing open is dropped without splitting the text, so x and
    // y come back as the single span "xy".
    const Case cases[] = {
        {"plain", {{"plain", false, 20, kWhite}}},
        {"", {}},
        {"<b>bold</b> not", {{"bold", true, 20, kWhite}, {" not", false, 20, kWhite}}},
        {"a<color=#ff0000>red</color>b",
         {{"a", false, 20, kWhite}, {"red", false, 20, kRed}, {"b", false, 20, kWhite}}},
        {"<size=40>big</size>", {{"big", false, 40, kWhite}}},
        {"<color=#ff0000>r<color=#0000ff>b</color>r</color>",
         {{"r", false, 20, kRed}, {"b", false, 20, kBlue}, {"r", false, 20, kRed}}},
        {"<b><size=30>both</size></b>", {{"both", true, 30, kWhite}}},
        {"<color=#ff000080>half</color>", {{"half", false, 20, {1.0f, 0.0f, 0.0f, 128 / 255.0f}}}},
        // Unknown or broken tags stay as text, and merge with their neighbours.
        {"1 < 2", {{"1 < 2", false, 20, kWhite}}},
        {"<i>x</i>", {{"<i>x</i>", false, 20, kWhite}}},
        {"<color=red>x", {{"<color=red>x", false, 20, kWhite}}},
        {"<size=0>x", {{"<size=0>x", false, 20, kWhite}}},
        {"<b>x", {{"x", true, 20, kWhite}}},
        {"x</b></color></size>y", {{"xy", false, 20, kWhite}}},
    };
    // Only the size is set here, so the expected white and not bold come from the defaults of
    // TextSpan.
    TextSpan base;
    base.pixelSize = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<TextSpan> spans = RichText::parse(c.text, base);
        // The loop below indexes both lists by the same number, so a differing count has to end
        // the test here.
        ASSERT_EQ(spans.size(), c.spans.size());
        for (size_t index = 0; index < spans.size(); ++index) {
            EXPECT_EQ(spans[index].text, c.spans[index].text);
            EXPECT_EQ(spans[index].bold, c.spans[index].bold);
            EXPECT_EQ(spans[index].pixelSize, c.spans[index].size);
            // Colours are compared with a tolerance because hex channels become fractions: 80 is
            // 128 / 255, about 0.502.
            for (int channel = 0; channel < 4; ++channel) {
                EXPECT_NEAR(spans[index].color[channel], c.spans[index].color[channel], 1e-6f);
            }
        }
    }
}

TEST(RichText, BaseStyleAppliesOutsideTags) {
    TextSpan base;
    base.bold = true;
    base.color = kBlue;
    std::vector<TextSpan> spans = RichText::parse("x<color=#ff0000>y</color>", base);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_TRUE(spans[0].bold);
    EXPECT_EQ(spans[0].color, kBlue);
    EXPECT_TRUE(spans[1].bold);
    EXPECT_EQ(spans[1].color, kRed);
}

TEST(RichText, PlainTextDropsOnlyTheTags) {
    EXPECT_EQ(RichText::plain("<b>2</b>/<color=#00ff00>5</color>"), "2/5");
    EXPECT_EQ(RichText::plain("<size=18>LEVEL</size> 3 <odd>"), "LEVEL 3 <odd>");
}

}  // namespace
}  // namespace dw
