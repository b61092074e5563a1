/*
 * Checks the validation of a JSON list of foot trackers, one table row per document. A row gives
 * the text to parse and the place and wording of the issue expected, or no place when the document
 * is valid. The test body runs once for each row, so a new rule needs a new row and no new code.
 */
#include <gtest/gtest.h>

#include "snow/FootInfoForm.h"

namespace dw {
namespace {

// A null pointer means that no issue is expected, while an empty string means an issue with the
// document as a whole. The two must not be swapped. The last field is a fragment that the message
// has to contain, so the rest of the wording may change freely.
struct FormCase {
    const char* name;
    const char* json;
    const char* pointer;
    const char* says;
};

class FootTrackerSceneForm : public testing::TestWithParam<FormCase> {};

TEST_P(FootTrackerSceneForm, NamesTheEntryAndFieldThatIsWrong) {
    const FormCase& row = GetParam();
    const std::optional<FieldIssue> issue = FootInfoForm::check(Json::parse(row.json));
    if (row.pointer == nullptr) {
        // The streamed text is evaluated only when the expectation fails, which is when there is
        // an issue to read; on a pass the empty optional is left alone.
        EXPECT_FALSE(issue) << issue->pointer << ": " << issue->message;
        return;
    }
    // This has to be an assertion that stops the test, because the lines below dereference the
    // issue.
    ASSERT_TRUE(issue);
    EXPECT_EQ(issue->pointer, row.pointer);
    EXPECT_NE(issue->message.find(row.says), std::string::npos) << issue->message;
}

// Positions are counted from zero, so "/1/snowMeltTime" is that field of the second entry. Rows
// with a leading {} prove that the index is reported correctly, and that an entry with no fields
// is valid. The cap is tried at 0 and at 65537, just outside its range of 1 to 65536. Field names
// are case sensitive: "snowmelt" is unknown although "snowMelt" is accepted. The row names become
// test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Scenes, FootTrackerSceneForm,
    testing::Values(
        FormCase{.name = "EveryFieldWellFormed",
                 .json = R"([{"targetObject": "A/Foot", "snowShape": "Boot", "attachObject": null,
                      "attachOffsetY": 0.02, "snowInterval": 0.01, "snowMelt": true,
                      "snowMeltTime": 2, "pathScale": 1.2, "boundScale": [1, 1],
                      "maxStamps": 4096}, {}])",
                 .pointer = nullptr,
                 .says = ""},
        FormCase{.name = "NotAList",
                 .json = R"({"targetObject": "A"})",
                 .pointer = "",
                 .says = "an array of foot trackers"},
        FormCase{.name = "AnEntryThatIsNotAnObject",
                 .json = R"([{}, 3])",
                 .pointer = "/1",
                 .says = "a foot tracker"},
        FormCase{.name = "MeltTimeOfZero",
                 .json = R"([{}, {"snowMeltTime": 0}])",
                 .pointer = "/1/snowMeltTime",
                 .says = "melt time of more than 0"},
        FormCase{.name = "NegativeMeltTime",
                 .json = R"([{"snowMeltTime": -2}])",
                 .pointer = "/0/snowMeltTime",
                 .says = "more than 0, got -2"},
        FormCase{.name = "NegativeInterval",
                 .json = R"([{"snowInterval": -0.1}])",
                 .pointer = "/0/snowInterval",
                 .says = "0 seconds or more"},
        FormCase{.name = "ZeroCap",
                 .json = R"([{"maxStamps": 0}])",
                 .pointer = "/0/maxStamps",
                 .says = "1 to 65536, got 0"},
        FormCase{.name = "CapBeyondWhatFitsInMemory",
                 .json = R"([{}, {"maxStamps": 2147483647}])",
                 .pointer = "/1/maxStamps",
                 .says = "1 to 65536, got 2147483647"},
        FormCase{.name = "CapJustPastTheBound",
                 .json = R"([{"maxStamps": 65537}])",
                 .pointer = "/0/maxStamps",
                 .says = "1 to 65536"},
        FormCase{.name = "FractionalCap",
                 .json = R"([{"maxStamps": 2.5}])",
                 .pointer = "/0/maxStamps",
                 .says = "whole number"},
        FormCase{.name = "UnknownImage",
                 .json = R"([{"snowShape": "Hoof"}])",
                 .pointer = "/0/snowShape",
                 .says = "a footprint image (\"Boot\")"},
        FormCase{.name = "PathThatIsNotAString",
                 .json = R"([{"targetObject": 4}])",
                 .pointer = "/0/targetObject",
                 .says = "an object path"},
        FormCase{.name = "UnknownField",
                 .json = R"([{"snowmelt": true}])",
                 .pointer = "/0/snowmelt",
                 .says = "unknown field \"snowmelt\""}),
    [](const auto& info) { return std::string{info.param.name}; });

}  // namespace
}  // namespace dw
