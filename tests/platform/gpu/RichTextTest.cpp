/*
 * Checks how RichText turns text with bold, size and colour tags into styled spans, and how it
 * strips those tags. The main test feeds a table of inputs to parse along with a base style and
 * compares the resulting spans field by field. The other two cover a base style that is not the
 * default and the plain text that remains once known tags are removed. In both parse and plain, a
 * tag that is not understood remains as ordinary text.
 */
#include <gtest/gtest.h>

#include "platform/gpu/RichText.h"

namespace dw {
namespace {

// The style one span should end up with, after the base style and the tags open around its text
// are combined.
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
    // The cases also fix how tags nest: in the red, blue, red example, closing the inner colour
    // returns to red and not to the white base. An unclosed tag holds to the end of the text, and
    // a closing tag with nothing open vanishes, so "x" and "y" join into one span.
    const Case cases[] = {
        {.text = "plain", .spans = {{.text = "plain", .bold = false, .size = 20, .color = kWhite}}},
        {.text = "", .spans = {}},
        {.text = "<b>bold</b> not",
         .spans = {{.text = "bold", .bold = true, .size = 20, .color = kWhite},
                   {.text = " not", .bold = false, .size = 20, .color = kWhite}}},
        {.text = "a<color=#ff0000>red</color>b",
         .spans = {{.text = "a", .bold = false, .size = 20, .color = kWhite},
                   {.text = "red", .bold = false, .size = 20, .color = kRed},
                   {.text = "b", .bold = false, .size = 20, .color = kWhite}}},
        {.text = "<size=40>big</size>",
         .spans = {{.text = "big", .bold = false, .size = 40, .color = kWhite}}},
        {.text = "<color=#ff0000>r<color=#0000ff>b</color>r</color>",
         .spans = {{.text = "r", .bold = false, .size = 20, .color = kRed},
                   {.text = "b", .bold = false, .size = 20, .color = kBlue},
                   {.text = "r", .bold = false, .size = 20, .color = kRed}}},
        {.text = "<b><size=30>both</size></b>",
         .spans = {{.text = "both", .bold = true, .size = 30, .color = kWhite}}},
        {.text = "<color=#ff000080>half</color>",
         .spans = {{.text = "half",
                    .bold = false,
                    .size = 20,
                    .color = {1.0f, 0.0f, 0.0f, 128 / 255.0f}}}},
        // Unknown or broken tags stay as text, and merge with their neighbours.
        {.text = "1 < 2", .spans = {{.text = "1 < 2", .bold = false, .size = 20, .color = kWhite}}},
        {.text = "<i>x</i>",
         .spans = {{.text = "<i>x</i>", .bold = false, .size = 20, .color = kWhite}}},
        {.text = "<color=red>x",
         .spans = {{.text = "<color=red>x", .bold = false, .size = 20, .color = kWhite}}},
        {.text = "<size=0>x",
         .spans = {{.text = "<size=0>x", .bold = false, .size = 20, .color = kWhite}}},
        {.text = "<b>x", .spans = {{.text = "x", .bold = true, .size = 20, .color = kWhite}}},
        {.text = "x</b></color></size>y",
         .spans = {{.text = "xy", .bold = false, .size = 20, .color = kWhite}}},
    };
    // Only the size is set, so the expected white and non-bold spans rely on the defaults of
    // TextSpan.
    TextSpan base;
    base.pixelSize = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<TextSpan> spans = RichText::parse(c.text, base);
        // The loop below indexes both lists together, so a different length must end the test
        // before it reads past the shorter one.
        ASSERT_EQ(spans.size(), c.spans.size());
        for (size_t index = 0; index < spans.size(); ++index) {
            EXPECT_EQ(spans[index].text, c.spans[index].text);
            EXPECT_EQ(spans[index].bold, c.spans[index].bold);
            EXPECT_EQ(spans[index].pixelSize, c.spans[index].size);
            for (int channel = 0; channel < 4; ++channel) {
                // The tolerance is for fractional channels such as the alpha 80 in hexadecimal,
                // which becomes 128 / 255.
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
    // The colour tag replaces the colour alone; the bold of the base style carries on inside it.
    EXPECT_TRUE(spans[1].bold);
    EXPECT_EQ(spans[1].color, kRed);
}

TEST(RichText, PlainTextDropsOnlyTheTags) {
    EXPECT_EQ(RichText::plain("<b>2</b>/<color=#00ff00>5</color>"), "2/5");
    // The size tags go but <odd> stays, following the same rule for unknown tags as parse.
    EXPECT_EQ(RichText::plain("<size=18>LEVEL</size> 3 <odd>"), "LEVEL 3 <odd>");
}

}  // namespace
}  // namespace dw
