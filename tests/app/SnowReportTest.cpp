/*
 * Runs the command line on short scripts and checks what it says about trails in the snow. Each
 * SnowReport case plays its steps on level 1 and compares the snow part of the report, taken when
 * the script has ended, with the values in its row. The last test puts a faulty scene file in
 * place of the usual assets and expects the run to stop with an exact error message.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/lib/Commands.h"
#include "support/AppTestSupport.h"

namespace dw {
namespace {

using test_support::runWith;
using test_support::TempDataDir;

// One row of the table. The steps are JSON objects parted by commas, without the enclosing
// brackets, which snowAtTheEnd adds. leaderStamps tells whether the leader's feet should still
// have prints at the end.
struct TrailCase {
    const char* name;
    const char* steps;
    bool on;
    int block;
    bool leaderStamps;
};

class SnowReport : public testing::TestWithParam<TrailCase> {
protected:
    nlohmann::json snowAtTheEnd(const std::string& steps) {
        const std::string script = std::string{R"({"frame_dt": 0.01, "steps": [)"} + steps + "]}";
        const nlohmann::json report =
            test_support::runReport(scratch, dataDir, script, runCommandLine, {"--level", "1"});
        // EXPECT, because gtest's ASSERT needs a function that returns void.
        EXPECT_EQ(report["levels"].size(), 1u);
        return report["levels"][0]["snow"];
    }

    TempDataDir scratch{"snow"};
    // Must stay below scratch: members are initialised in the order they are declared, and this
    // one reads scratch.path().
    std::string dataDir = (scratch.path() / "data").string();
};

// Level 1: one leader at (0, -5), its house at (0, 6) and ten hidden followers, two feet each.
TEST_P(SnowReport, ShowsWhenTheTrailsRunAndWhatTheyLeft) {
    const TrailCase& row = GetParam();
    const nlohmann::json snow = snowAtTheEnd(row.steps);
    EXPECT_EQ(snow["on"], row.on);
    EXPECT_EQ(snow["block"], row.block);
    // One leader and ten followers with two feet each make 22. A wrong count has to stop the test
    // here, since the indexes below go up to 21 and reading past the end of a const json array is
    // undefined.
    ASSERT_EQ(snow["trackers"].size(), 22u);
    // The first two trackers are the leader's feet; they are summed, so prints under either foot
    // are enough.
    const int leader =
        snow["trackers"][0]["stamps"].get<int>() + snow["trackers"][1]["stamps"].get<int>();
    EXPECT_EQ(leader > 0, row.leaderStamps) << leader << " stamps under the leader's feet";
    EXPECT_EQ(snow["path_texels"].get<int>() > 0, row.leaderStamps);
    for (std::size_t i = 2; i < 22; ++i) {
        EXPECT_EQ(snow["trackers"][i]["stamps"], 0) << "hidden followers leave no prints";
    }
}

// The names become test names, so they must be unique and free of spaces and punctuation. The last
// row expects the trails to be on and yet no leader stamps, after a further wait of 6 beyond the
// outcome.
INSTANTIATE_TEST_SUITE_P(
    LevelOne, SnowReport,
    testing::Values(TrailCase{.name = "RunningInTheFirstSecond",
                              .steps = R"({"wait": 0.6})",
                              .on = true,
                              .block = 2,
                              .leaderStamps = true},
                    // While the trails rest, the prints of the first second stay as they were.
                    TrailCase{.name = "RestingWhileTheTrailIsDrawn",
                              .steps = R"({"wait": 0.5}, {"press": "Player1"},
                     {"drag": [[0, -5], [0, -4], [0, -3]], "speed": 0.4})",
                              .on = false,
                              .block = 2,
                              .leaderStamps = true},
                    TrailCase{.name = "RunningWhileTheLeaderWalks",
                              .steps = R"({"wait": 0.5}, {"press": "Player1"},
                     {"drag": [[0, -5], [0, 0], [0, 6]], "speed": 6}, {"release": true},
                     {"wait": 1.5})",
                              .on = true,
                              .block = 0,
                              .leaderStamps = true},
                    TrailCase{.name = "StillRunningWhenTheLevelIsWon",
                              .steps = R"({"wait": 0.5}, {"press": "Player1"},
                     {"drag": [[0, -5], [0, 0], [0, 6]], "speed": 6}, {"release": true},
                     {"wait_until": "outcome", "timeout": 30}, {"wait": 6})",
                              .on = true,
                              .block = 0,
                              .leaderStamps = false}),
    [](const auto& info) { return std::string{info.param.name}; });

}  // namespace
}  // namespace dw

namespace dw {
namespace {

TEST(SnowSceneErrors, AMeltTimeThatIsNotPositiveStopsTheRunWithItsPlace) {
    TempDataDir scratch("bad-melt");
    // The melt time is in the second entry of the list, hence the index 1 in the expected path.
    // Zero is the boundary: the value must be more than 0.
    scratch.write("assets/scenes/Game.json", R"({"objects": [{"name": "Ground", "components": {
        "SnowGround": {"snowGroundAdvance": [{"snowMelt": true}, {"snowMeltTime": 0}]}}}]})");
    setenv("DRIFTWALK_ASSETS", (scratch.path() / "assets").c_str(), 1);
    testing::internal::CaptureStderr();
    const int code =
        runWith({"driftwalk", "run", "--input", scratch.write("script.json", R"({"steps": []})"),
                 "--data-dir", (scratch.path() / "data").string()},
                runCommandLine);
    const std::string error = testing::internal::GetCapturedStderr();
    // The variable belongs to the whole process, so it is cleared before the checks and later
    // tests do not inherit the scratch assets.
    unsetenv("DRIFTWALK_ASSETS");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(error,
              "driftwalk: scenes/Game.json: "
              "/objects/0/components/SnowGround/snowGroundAdvance/1/snowMeltTime: expected a melt "
              "time of more than 0, got 0\n");
}

}  // namespace
}  // namespace dw
