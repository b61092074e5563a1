#include <gtest/gtest.h>

#include "snow/FootInfoForm.h"

namespace dw {
namespace {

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
        EXPECT_FALSE(issue) << issue->pointer << ": " << issue->message;
        return;
    }
    ASSERT_TRUE(issue);
    EXPECT_EQ(issue->pointer, row.pointer);
    EXPECT_NE(issue->message.find(row.says), std::string::npos) << issue->message;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, FootTrackerSceneForm,
    testing::Values(
        FormCase{"EveryFieldWellFormed",
                 R"([{"targetObject": "A/Foot", "snowShape": "Boot", "attachObject": null,
                      "attachOffsetY": 0.02, "snowInterval": 0.01, "snowMelt": true,
                      "snowMeltTime": 2, "pathScale": 1.2, "boundScale": [1, 1],
                      "maxStamps": 4096}, {}])",
                 nullptr, ""},
        FormCase{"NotAList", R"({"targetObject": "A"})", "", "an array of foot trackers"},
        FormCase{"AnEntryThatIsNotAnObject", R"([{}, 3])", "/1", "a foot tracker"},
        FormCase{"MeltTimeOfZero", R"([{}, {"snowMeltTime": 0}])", "/1/snowMeltTime",
                 "melt time of more than 0"},
        FormCase{"NegativeMeltTime", R"([{"snowMeltTime": -2}])", "/0/snowMeltTime",
                 "more than 0, got -2"},
        FormCase{"NegativeInterval", R"([{"snowInterval": -0.1}])", "/0/snowInterval",
                 "0 seconds or more"},
        FormCase{"ZeroCap", R"([{"maxStamps": 0}])", "/0/maxStamps", "1 or more"},
        FormCase{"FractionalCap", R"([{"maxStamps": 2.5}])", "/0/maxStamps", "whole number"},
        FormCase{"UnknownImage", R"([{"snowShape": "Hoof"}])", "/0/snowShape",
                 "a footprint image (\"Boot\")"},
        FormCase{"PathThatIsNotAString", R"([{"targetObject": 4}])", "/0/targetObject",
                 "an object path"},
        FormCase{"UnknownField", R"([{"snowmelt": true}])", "/0/snowmelt",
                 "unknown field \"snowmelt\""}),
    [](const auto& info) { return std::string{info.param.name}; });

}  // namespace
}  // namespace dw
