#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

#include "app/lib/Commands.h"
#include "app/lib/LevelCheck.h"
#include "app/lib/Solver.h"
#include "app/lib/TextFile.h"
#include "level/PlayerPrefsManager.h"
#include "paths/MouseNavi.h"
#include "support/AppTestSupport.h"

namespace dw {
namespace {

using test_support::runWith;
using test_support::TempDataDir;

const std::filesystem::path kData = DRIFTWALK_SOURCE_DIR "/data";

nlohmann::json shippedLevel(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/Level%02d.json", number);
    return nlohmann::json::parse(readTextFile((kData / name).string()));
}

// Small budgets, counted in candidates rather than seconds, so that a slow build (the
// sanitizers) finds the same trails as a fast one.
SolveOptions quickOptions() {
    SolveOptions options;
    options.seconds = 120.0;
    options.threads = 2;
    options.seed = 3;
    options.difficultySamples = 8;
    options.maxCandidates = 160;
    return options;
}

// The shipped data with one level's reference solution replaced by `solution`.
std::filesystem::path dataWithSolution(const TempDataDir& scratch, int number,
                                       const nlohmann::ordered_json& solution) {
    const std::filesystem::path copy = scratch.path() / "data";
    std::filesystem::copy(kData, copy, std::filesystem::copy_options::recursive);
    nlohmann::json level = shippedLevel(number);
    level["solution"] = {{"trails", solution["trails"]},
                         {"needsBentRoutes", solution["needsBentRoutes"]}};
    char name[32];
    std::snprintf(name, sizeof name, "levels/Level%02d.json", number);
    scratch.write("data/" + std::string(name), level.dump(1));
    return copy;
}

// Levels of each kind the search meets: stickmen to collect, a house in the way, crossing
// leaders that need a detour for timing (straight trails winning is the command's test).
TEST(Solver, WinsShippedLevelsWithTrailsThatCheckPlaysToAWin) {
    for (const int number : {2, 6, 8}) {
        SCOPED_TRACE("level " + std::to_string(number));
        const nlohmann::json level = shippedLevel(number);
        // The solver never sees the reference solution, nor the ghost finger's copy of it.
        nlohmann::json unsolved = level;
        unsolved.erase("solution");
        unsolved["objects"][0]["children"][0]["components"].erase("TrailGuide");
        const SolveResult result = solveLevel(unsolved, kData, quickOptions());
        ASSERT_TRUE(result.won) << result.reason;
        EXPECT_EQ(result.needsBentRoutes, level["solution"]["needsBentRoutes"].get<bool>());
        EXPECT_GT(result.candidates, 0);
        EXPECT_EQ(result.difficulty.leaders, static_cast<int>(level["solution"]["trails"].size()));

        TempDataDir scratch("solve-check");
        const auto data = dataWithSolution(scratch, number, result.solutionJson());
        // The level's guide still holds the hand-made trails, which the answer need not be.
        LevelCheck check(scratch.path() / "play", data);
        check.guideMustMatch = false;
        const LevelVerdict verdict = check.check(number);
        EXPECT_TRUE(verdict.passed()) << verdict.problems.front();
        EXPECT_EQ(verdict.solution.rfind("win", 0), 0u) << verdict.solution;
    }
}

TEST(Solver, FindsTheSameTrailsAndDifficultyWhateverTheThreadCount) {
    const nlohmann::json level = shippedLevel(7);
    SolveOptions one = quickOptions();
    one.threads = 1;
    SolveOptions three = quickOptions();
    three.threads = 3;
    const SolveResult a = solveLevel(level, kData, one);
    const SolveResult b = solveLevel(level, kData, three);
    ASSERT_TRUE(a.won) << a.reason;
    EXPECT_EQ(a.solutionJson().dump(), b.solutionJson().dump());
    EXPECT_EQ(a.candidates, b.candidates);
}

TEST(Solver, SolvesOnSeveralThreadsAtOnceAsItDoesAlone) {
    // The generator solves several levels side by side.
    SolveOptions options = quickOptions();
    options.threads = 1;
    const nlohmann::json levels[] = {shippedLevel(7), shippedLevel(13)};
    std::string alone[2];
    for (int i = 0; i < 2; ++i) {
        alone[i] = solveLevel(levels[i], kData, options).solutionJson().dump();
    }
    std::string together[2];
    std::thread second(
        [&] { together[1] = solveLevel(levels[1], kData, options).solutionJson().dump(); });
    together[0] = solveLevel(levels[0], kData, options).solutionJson().dump();
    second.join();
    EXPECT_EQ(together[0], alone[0]);
    EXPECT_EQ(together[1], alone[1]);
}

TEST(Solver, LeavesTheCallersGameValuesAlone) {
    // A game on the calling thread (the daily level proven before it is shown) keeps its
    // settings and its slots' trails while the solver plays its own games.
    PlayerPrefsManager::vibration = 7;
    PlayerPrefsManager::levelFake = 41;
    const SolveResult result = solveLevel(shippedLevel(2), kData, quickOptions());
    EXPECT_TRUE(result.won) << result.reason;
    EXPECT_EQ(PlayerPrefsManager::vibration, 7);
    EXPECT_EQ(PlayerPrefsManager::levelFake, 41);
    EXPECT_EQ(MouseNavi::index(), 0);
    EXPECT_TRUE(MouseNavi::pathState().path.empty());
}

// Level 4 with one of its houses asking for more than it can get.
nlohmann::json greedyLevel(int needs, bool strandStickman) {
    nlohmann::json level = shippedLevel(4);
    level["objects"][0]["children"][0]["components"]["LevelStart"]["finish1Needs"] = needs;
    if (strandStickman) {
        // Far off the ground the camera shows: no finger can draw to it.
        for (auto& object : level["objects"][0]["children"]) {
            if (object["name"] == "Stickman1_0") {
                object["position"] = {40, 0.15, 40};
            }
        }
    }
    return level;
}

TEST(Solver, GivesUpOnAHouseThatNeedsMoreThanItsLeaderAndStickmen) {
    TempDataDir scratch("solve-greedy");
    const std::string file = scratch.write("Greedy.json", greedyLevel(5, false).dump(1));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = runWith(
        {"driftwalk", "--assets", kData.string(), "solve", "--file", file, "--seconds", "2"},
        runCommandLine);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 3) << error;
    EXPECT_EQ(out, "");
    EXPECT_NE(error.find("house 1 needs 5 but its leader and stickmen are only 2"),
              std::string::npos)
        << error;
}

TEST(Solver, SearchesNoLongerThanItsBudgetForALevelItCannotWin) {
    // The house's needs can be counted, but the stickman cannot be reached: only the
    // search's budget ends it.
    SolveOptions options = quickOptions();
    options.maxCandidates = 0;
    options.seconds = 1.0;
    options.difficultySamples = 4;
    const auto began = std::chrono::steady_clock::now();
    const SolveResult result = solveLevel(greedyLevel(2, true), kData, options);
    const double spent =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_FALSE(result.won);
    EXPECT_GT(result.candidates, 1);
    EXPECT_NE(result.reason.find("within the budget"), std::string::npos) << result.reason;
    // The budget is checked between batches: one batch past it at most, never a full search.
    EXPECT_LT(spent, 30.0);
}

TEST(SolveCommand, PrintsTheTrailsAsALevelSolutionAndHowManySetsItPlayed) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = runWith({"driftwalk", "--assets", kData.string(), "solve", "--level", "4",
                              "--samples", "8", "--max-candidates", "100", "--seconds", "120"},
                             runCommandLine);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string error = testing::internal::GetCapturedStderr();
    ASSERT_EQ(code, 0) << error;
    // Straight trails win level 4: they are the answer, and no bend is claimed.
    const nlohmann::json solution = nlohmann::json::parse(out);
    ASSERT_EQ(solution["trails"].size(), 2u);
    EXPECT_EQ(solution["trails"][0]["leader"], "Player1");
    EXPECT_EQ(solution["trails"][0]["path"], nlohmann::json::parse("[[-2.5, -5.5], [-2.5, 7.0]]"));
    EXPECT_EQ(solution["trails"][1]["leader"], "Player2");
    EXPECT_EQ(solution["trails"][1]["path"], nlohmann::json::parse("[[2.5, -5.5], [2.5, 7.0]]"));
    EXPECT_EQ(solution["needsBentRoutes"], false);
    EXPECT_EQ(solution["difficulty"]["samples"], 8);
    EXPECT_EQ(solution["difficulty"]["leaders"], 2);
    EXPECT_EQ(solution["difficulty"]["stickmen"], 2);
    EXPECT_EQ(solution["difficulty"]["waypoints"], 0);
    EXPECT_NE(error.find("solve levels/Level04.json: won; "), std::string::npos) << error;
    EXPECT_NE(error.find(" candidate trail sets in "), std::string::npos) << error;
}

struct BadInput {
    const char* what;
    std::vector<std::string> args;  // after "solve"; FILE stands for the scratch file
    const char* fileText;           // written to FILE when not null
    const char* message;
};

TEST(SolveCommand, RefusesBadInputWithExitOneAndAMessageNamingTheProblem) {
    const BadInput cases[] = {
        {.what = "no level named",
         .args = {},
         .fileText = nullptr,
         .message = "solve needs --level N or --file LEVEL.json"},
        {.what = "a missing file",
         .args = {"--file", "FILE"},
         .fileText = nullptr,
         .message = "Missing.json: /: cannot be read"},
        {.what = "not JSON",
         .args = {"--file", "FILE"},
         .fileText = "{\"objects\": [",
         .message = "Missing.json: /: is not JSON"},
        {.what = "no level object",
         .args = {"--file", "FILE"},
         .fileText = "{\"idea\": \"x\"}",
         .message = "Missing.json: /objects: expected a level file"},
        {.what = "an entry past the list",
         .args = {"--level", "9999"},
         .fileText = nullptr,
         .message = "no entry 9999: the level list has entries 1 to "},
    };
    for (const BadInput& each : cases) {
        SCOPED_TRACE(each.what);
        TempDataDir scratch("solve-bad");
        const std::string file = (scratch.path() / "Missing.json").string();
        if (each.fileText) {
            scratch.write("Missing.json", each.fileText);
        }
        std::vector<std::string> args{"driftwalk", "--assets", kData.string(), "solve"};
        for (const std::string& arg : each.args) {
            args.push_back(arg == "FILE" ? file : arg);
        }
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = runWith(args, runCommandLine);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1) << error;
        EXPECT_EQ(out, "");
        EXPECT_NE(error.find(each.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace dw
