/*
 * Plays a sample of levels by their solutions with tracing on, then reads the trace back as one
 * JSON object a line. Both tests get their lines from traceOfEverySolution: the first compares two
 * runs line by line, the second parses a single run and checks its fields and that they change as
 * the game goes on.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/lib/Commands.h"
#include "support/AppTestSupport.h"
#include "support/SampledLevels.h"

namespace dw {
namespace {

using test_support::runWith;
using test_support::TempDataDir;

std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The name must differ between calls that share a scratch folder, as it names both the trace and
// the data folder: "first.jsonl" goes with "data-first.jsonl". Nothing the first run saves can
// then sway the second.
std::vector<std::string> traceOfEverySolution(const TempDataDir& scratch, const std::string& name) {
    const auto trace = scratch.path() / name;
    testing::internal::CaptureStdout();
    // Every shipped level is played by check; the trace is told by a fixed sample of them.
    const auto sampled = test_support::writeSampledLevels(scratch.path() / "sample");
    const int code =
        runWith({"driftwalk", "--assets", sampled.assets.string(), "run", "--autoplay", "--trace",
                 trace.string(), "--data-dir", (scratch.path() / ("data-" + name)).string()},
                runCommandLine);
    // gtest allows one capture of stdout at a time, so this one must end before the next call
    // starts another.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    return linesOf(trace);
}

TEST(Trace, EverySampledSolutionPlaysTheSameFramesTwice) {
    TempDataDir scratch("trace");
    const auto first = traceOfEverySolution(scratch, "first.jsonl");
    const auto second = traceOfEverySolution(scratch, "second.jsonl");
    // Two empty or very short traces would agree without proving anything.
    ASSERT_GT(first.size(), 1000u);
    // Stops at the shorter trace, so a difference is reported by its first frame before the
    // lengths are compared.
    for (std::size_t i = 0; i < std::min(first.size(), second.size()); ++i) {
        ASSERT_EQ(first[i], second[i]) << "the runs part at frame " << i + 1;
    }
    EXPECT_EQ(first.size(), second.size());
}

TEST(Trace, EachLineTellsTheFrameTheBoardTheSlotsTheFollowersAndAPositionHash) {
    TempDataDir scratch("trace-fields");
    const auto lines = traceOfEverySolution(scratch, "trace.jsonl");
    ASSERT_FALSE(lines.empty());
    bool sawDots = false;
    bool sawShownFollower = false;
    std::string lastHash;
    int hashChanges = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto line = nlohmann::json::parse(lines[i]);
        // Frames count from 1 and run on through the whole trace.
        EXPECT_EQ(line["frame"], i + 1);
        EXPECT_GT(line["time"].get<double>(), 0.0);
        for (const auto& slot : line["slots"]) {
            for (const char* field : {"block", "block1", "block2", "deletePoints", "dots"}) {
                ASSERT_TRUE(slot.contains(field)) << lines[i];
            }
            sawDots = sawDots || slot["dots"].get<int>() > 0;
        }
        for (const auto& follower : line["followers"]) {
            sawShownFollower = sawShownFollower || follower["shown"].get<bool>();
        }
        // A change is counted against the line before, and the first line against an empty text:
        // hashes a, a, b give 1, 0, 1, so 2.
        hashChanges += line["hash"] != lastHash ? 1 : 0;
        lastHash = line["hash"];
    }
    EXPECT_TRUE(sawDots);
    EXPECT_TRUE(sawShownFollower);
    EXPECT_GT(hashChanges, 100) << "the hash follows the walking leaders";
    EXPECT_TRUE(nlohmann::json::parse(lines[lines.size() / 2])["board"].contains("finish1"));
}

}  // namespace
}  // namespace dw
