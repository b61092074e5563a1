/*
 * Runs the program's command line from end to end and judges it by what a user gets: the JSON
 * report, the exit code, the saved data and the lines on stderr. Tests on the fixture feed a
 * script of input steps to the run command and read the report, which has one entry for each level
 * loaded, in order. The RunCommandErrors tests give bad scripts, options or data and expect code 1
 * with a single line that names the place. Output capture and environment variables affect the
 * whole test process, so each test ends its capture and unsets what it set.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <set>

#include "app/lib/Commands.h"
#include "support/AppTestSupport.h"
#include "support/SampledLevels.h"

namespace dw {
namespace {

using test_support::runWith;
using test_support::TempDataDir;

// Every test gets a fresh scratch folder. Within one test, all calls of run share dataDir, so a
// second call continues from what the first one saved.
struct RunCommand : testing::Test {
    TempDataDir scratch{"run"};
    // Built from scratch, so it has to stay declared after it.
    std::string dataDir = (scratch.path() / "data").string();

    nlohmann::json run(const std::string& script, const std::vector<std::string>& extra = {}) {
        return test_support::runReport(scratch, dataDir, script, runCommandLine, extra);
    }

    // Level 4 with mirror-image trails through the middle, so that the two leaders meet there,
    // played until the outcome and `after` seconds more.
    nlohmann::json crashOnLevelFour(const std::string& after) {
        // The text of `after` is pasted into the JSON as the last wait, so it must be a valid
        // number: "2.5" gives {"wait": 2.5}. The lost level is reloaded two seconds after the
        // loss, so this value decides whether the report ends before or after the reload.
        return run(R"({"frame_dt": 0.01, "steps": [
      {"wait": 0.5},
      {"press": "Player1"}, {"drag": [[-2.5, -5.5], [0.5, -1], [-2.5, 7]], "speed": 8},
      {"release": true}, {"wait": 0.5},
      {"press": "Player2"}, {"drag": [[2.5, -5.5], [-0.5, -1], [2.5, 7]], "speed": 8},
      {"release": true},
      {"wait_until": "outcome", "timeout": 30}, {"wait": )" +
                       after + "}]}",
                   {"--level", "4"});
    }
};

TEST_F(RunCommand, WinningTheFirstLevelIsReportedAndSaved) {
    const auto report = run(test_support::kLevelOneScript);
    ASSERT_EQ(report["levels"].size(), 1u);
    const auto& level = report["levels"][0];
    EXPECT_EQ(level["index"], 1);
    EXPECT_EQ(level["number"], 1);
    EXPECT_EQ(level["outcome"], "win");
    EXPECT_EQ(level["houses"], nlohmann::json::array({"FULL"}));
    EXPECT_EQ(level["totals"], "1/1");
    EXPECT_EQ(level["board"]["finish1"], true);
    EXPECT_EQ(level["board"]["player1"], "Player");
    // The settings are compared whole, so a key that is added or lost fails here too. Level is
    // already 2 although no next button was clicked: the win itself saves the progress.
    EXPECT_EQ(report["settings"], (nlohmann::json{{"Money", 0},
                                                  {"Level", 2},
                                                  {"LevelFake", 2},
                                                  {"Block", 10},
                                                  {"Music", 1},
                                                  {"Sound", 1},
                                                  {"Vibration", 1}}));
    EXPECT_EQ(report["analytics"], nlohmann::json::parse(R"([{"status": "start", "name": "Level_1"},
                                        {"status": "complete", "name": "Level_1"}])"));
    EXPECT_GT(report["haptics"].get<int>(), 3) << "one pulse per dot laid";
    EXPECT_EQ(report["mixer"]["Pickup"], 0.0);
    EXPECT_EQ(report["time_scale"], 1.0);
    EXPECT_EQ(report["labels"]["Canvas/TopBar/LevelLabel"], "LEVEL 1");
    EXPECT_EQ(report["labels"]["Canvas/WinWindow/Box/TextWin"], "1/1");
    const auto& shown = report["shown"];
    // Other controls are shown as well, so the window is searched for and not expected at a fixed
    // place.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Canvas/WinWindow"), shown.end());
}

TEST_F(RunCommand, NextButtonStartsTheNextLevelAndSoundOffMutesThePickups) {
    std::string script = test_support::kLevelOneScript;
    // The last ] closes the list of steps, so replacing it with more steps and a new ] appends
    // them to the winning script.
    script.replace(script.rfind("]"), 1, R"(, {"click": "ButtonNext"}, {"wait": 1},
        {"click": "PauseButton"}, {"click": "ButtonSoundOn"}, {"click": "ButtonVibroOn"},
        {"wait": 0.2}])");
    const auto report = run(script);
    ASSERT_EQ(report["levels"].size(), 2u);
    EXPECT_EQ(report["levels"][1]["index"], 2);
    EXPECT_EQ(report["levels"][1]["number"], 2);
    // The second level has only been loaded and paused, so it has no outcome yet.
    EXPECT_EQ(report["levels"][1]["outcome"], "none");
    EXPECT_EQ(report["settings"]["Sound"], 0);
    EXPECT_EQ(report["settings"]["Vibration"], 0);
    // -80 dB stands for silence; with sound on, the same group reads 0.
    EXPECT_EQ(report["mixer"]["Pickup"], -80.0);
    EXPECT_EQ(report["time_scale"], 0.0) << "the pause window is still open";
    EXPECT_EQ(report["labels"]["Canvas/TopBar/LevelLabel"], "LEVEL 2");
}

TEST_F(RunCommand, SoundOffSilencesEverySoundTheLevelMakes) {
    std::string script = test_support::kLevelOneScript;
    // A replacement of length 0 inserts the steps before the first press, so the sound is off
    // before any trail is drawn.
    script.replace(script.find(R"({"press")"), 0, R"({"click": "PauseButton"},
        {"click": "ButtonSoundOn"}, {"click": "ButtonResume"}, {"wait": 0.5}, )");
    const auto report = run(script);
    ASSERT_EQ(report["levels"][0]["outcome"], "win");
    const auto& played = report["sounds_played"];
    ASSERT_EQ(played.size(), report["sounds"].get<std::size_t>());
    // The pause button's click is the one sound heard before the switch.
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[0]["name"], "click");
    EXPECT_EQ(played[0]["db"], 0.0);
    std::set<std::string> names;
    // Starts at 1 to leave out the pause click. Muted sounds are still listed, with the volume
    // they had, which is what lets this loop check each of them.
    for (std::size_t i = 1; i < played.size(); ++i) {
        const auto& sound = played[i];
        names.insert(sound["name"].get<std::string>());
        EXPECT_LE(sound["db"].get<float>(), -80.0f) << sound.dump();
        EXPECT_GT(sound["frame"].get<int>(), 0) << sound.dump();
    }
    // Makes sure the level's main events did ask for a sound. Otherwise the loop above could pass
    // because little was played.
    for (const char* expected : {"click", "house", "arrival", "win"}) {
        EXPECT_EQ(names.count(expected), 1u) << expected << " was not played";
    }
}

TEST_F(RunCommand, PlayedSoundsAreReportedAtTheVolumeTheyWereHeardAt) {
    const auto report = run(test_support::kLevelOneScript);
    const auto& played = report["sounds_played"];
    ASSERT_FALSE(played.empty());
    int lastFrame = 0;
    for (const auto& sound : played) {
        EXPECT_EQ(sound["db"], 0.0) << sound.dump();
        EXPECT_EQ(sound["group"], "pickup") << sound.dump();
        // Equal frames are allowed, since two sounds may start in the same frame.
        EXPECT_GE(sound["frame"].get<int>(), lastFrame) << "in the order they played";
        lastFrame = sound["frame"].get<int>();
    }
    EXPECT_LE(lastFrame, report["levels"][0]["frames"].get<int>());
}

TEST_F(RunCommand, LeadersThatCrossAreDestroyedAndTheLevelComesBack) {
    // 2.5 seconds outlast the two-second delay before the reload, so the report holds the lost
    // level and its fresh copy.
    const auto report = crashOnLevelFour("2.5");
    ASSERT_EQ(report["levels"].size(), 2u);
    const auto& lost = report["levels"][0];
    EXPECT_EQ(lost["outcome"], "lose");
    EXPECT_EQ(lost["board"]["destroy"], true);
    EXPECT_EQ(lost["board"]["block2"], 10);
    const auto& again = report["levels"][1];
    EXPECT_EQ(again["index"], 4) << "the same level, reloaded two seconds after the loss";
    EXPECT_EQ(again["number"], 4);
    EXPECT_EQ(again["board"]["destroy"], false);
    EXPECT_EQ(report["settings"]["Level"], 4);
    // Entry 0 is the start of the first attempt, so the failure comes at 1 and the new start at 2.
    EXPECT_EQ(report["analytics"][1], (nlohmann::json{{"status", "fail"}, {"name", "Level_4"}}));
    EXPECT_EQ(report["analytics"][2], (nlohmann::json{{"status", "start"}, {"name", "Level_4"}}));
}

TEST_F(RunCommand, TheLossWindowAfterACrashShowsTheTotalsAndWhy) {
    // 1.2 seconds end the run before the reload, while the loss window is still up.
    const auto report = crashOnLevelFour("1.2");
    const auto& shown = report["shown"];
    ASSERT_NE(std::find(shown.begin(), shown.end(), "Canvas/LoseWindow"), shown.end());
    EXPECT_EQ(report["labels"]["Canvas/LoseWindow/Box/TextLose"], report["levels"][0]["totals"]);
    // The label and the totals would also match if neither had been filled in, so the empty value
    // is ruled out.
    EXPECT_NE(report["labels"]["Canvas/LoseWindow/Box/TextLose"], "0/0");
    EXPECT_EQ(report["labels"]["Canvas/LoseWindow/Box/Subtitle"], "Leaders crashed!");
}

TEST_F(RunCommand, AutoplayPlaysTheWholeCycleOnceAndSavesWhereItGoesOn) {
    // The shipped cycle's shape with a fixed sample of its levels (check plays every one).
    const auto sampled = test_support::writeSampledLevels(scratch.path() / "sample");
    const int lastLevel = sampled.lastLevel;
    const int nextCircleLevel = sampled.nextCircleLevel;
    // With a single level there would be no step from one level to the next to test.
    ASSERT_GT(lastLevel, 1);
    // Keeps the command's own output out of the test log; the results are read from the report
    // file.
    testing::internal::CaptureStdout();
    const std::string reportFile = (scratch.path() / "report.json").string();
    ASSERT_EQ(runWith({"driftwalk", "--assets", sampled.assets.string(), "run", "--autoplay",
                       "--data-dir", dataDir, "--report", reportFile},
                      runCommandLine),
              0);
    testing::internal::GetCapturedStdout();
    const auto report = nlohmann::json::parse(std::ifstream(reportFile));
    ASSERT_EQ(report["levels"].size(), static_cast<std::size_t>(lastLevel));
    for (int i = 0; i < lastLevel; ++i) {
        EXPECT_EQ(report["levels"][i]["index"], i + 1);
        EXPECT_EQ(report["levels"][i]["outcome"], "win") << "level " << i + 1;
    }
    // The two counters part at the end of the cycle: Level jumps back to nextCircleLevel, while
    // LevelFake keeps counting. With lastLevel 5 and nextCircleLevel 3, they would be saved as 3
    // and 6.
    EXPECT_EQ(report["settings"]["Level"], nextCircleLevel) << "the cycle goes on from here";
    EXPECT_EQ(report["settings"]["LevelFake"], lastLevel + 1);
    EXPECT_EQ(
        report["analytics"].back(),
        (nlohmann::json{{"status", "complete"}, {"name", "Level_" + std::to_string(lastLevel)}}));
}

TEST_F(RunCommand, RestartDuringAHopelessWalkBringsTheLevelBackAtOnce) {
    // Straight to the house past both waiting stickmen: this walk can only end in a loss.
    const auto report = run(R"({"frame_dt": 0.01, "steps": [
      {"wait": 0.5}, {"press": "Player1"}, {"drag": [[0, -5], [4, -3], [4, 5], [0, 7]], "speed": 8},
      {"release": true}, {"wait": 0.6}, {"click": "RestartButton"}, {"wait": 0.5}]})",
                            {"--level", "2"});
    ASSERT_EQ(report["levels"].size(), 2u);
    EXPECT_EQ(report["levels"][0]["outcome"], "none") << "restarted before the walk ended";
    EXPECT_EQ(report["levels"][0]["board"]["player1"], "Player") << "the trail was accepted";
    EXPECT_EQ(report["levels"][1]["index"], 2);
    EXPECT_EQ(report["levels"][1]["board"]["player1"], " ") << "a fresh board";
    // A reported failure would add a third entry between the two starts.
    EXPECT_EQ(report["analytics"].size(), 2u) << "two starts, no failure reported";
}

TEST_F(RunCommand, ReturningPlayerKeepsTheSavedLevel) {
    // This run is needed only for its save: winning level 1 stores level 2 in the shared data
    // folder.
    run(test_support::kLevelOneScript);
    const auto again = run(R"({"frame_dt": 0.02, "steps": [{"wait": 1}]})");
    EXPECT_EQ(again["levels"][0]["index"], 2);
    EXPECT_EQ(again["labels"]["Canvas/TopBar/LevelLabel"], "LEVEL 2");
    EXPECT_EQ(again["analytics"].back(),
              (nlohmann::json{{"status", "start"}, {"name", "Level_2"}}));
}

TEST_F(RunCommand, ADamagedSaveIsMovedAsideAndTheGameStartsAfresh) {
    // An output stream does not create folders, so the data folder must exist before the damaged
    // file is written.
    std::filesystem::create_directories(dataDir);
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the game opens the file.
    std::ofstream(std::filesystem::path(dataDir) / "prefs.db") << "not a database at all";
    testing::internal::CaptureStderr();
    const auto report = run(R"({"frame_dt": 0.02, "steps": [{"wait": 1}]})");
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("prefs.db"), std::string::npos) << warning;
    EXPECT_EQ(report["levels"][0]["index"], 1);
    EXPECT_EQ(report["settings"]["Block"], 10) << "first-run settings in a fresh store";
    int setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
        // A match at position 0 means that the name begins with this prefix; whatever follows it
        // is left open.
        setAside += entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(setAside, 1) << "the damaged file is kept, renamed";
}

TEST_F(RunCommand, AFileSizeLimitLeavesTheGamePlayingWithOneWarningPerCause) {
    // Written before the fork, because the child will not be able to write any file.
    const std::string script = scratch.write("script.json", test_support::kLevelOneScript);
    int errors[2];
    ASSERT_EQ(pipe(errors), 0);
    // The limit holds for a whole process, so the game runs in a child and the test program keeps
    // its own ability to write.
    const pid_t child = fork();
    if (child == 0) {
        // Not even the first page of prefs.db can be written; what is printed goes to pipes.
        dup2(errors[1], STDERR_FILENO);
        std::freopen("/dev/null", "w", stdout);
        // Only the soft limit is 0. A write beyond it raises SIGXFSZ, which by default kills the
        // process, so the program has to survive that signal and handle the failed write.
        const rlimit none{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &none);
        // Leaves at once with the command's code. A normal return would carry on with the rest of
        // the tests in the child and remove the scratch folder that the parent still uses.
        _exit(runWith({"driftwalk", "run", "--input", script, "--data-dir", dataDir},
                      runCommandLine));
    }
    // The parent has to close its copy of the writing end; while one is open, read does not report
    // the end and the loop below would wait forever.
    close(errors[1]);
    std::string printed;
    char buffer[4096];
    // The pipe is emptied before waiting for the child. In the other order, a child that filled
    // the pipe would block on its write while the parent waited for it to exit.
    for (ssize_t got; (got = read(errors[0], buffer, sizeof buffer)) > 0;) {
        printed.append(buffer, static_cast<std::size_t>(got));
    }
    close(errors[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by the size signal has no exit code, so this is checked before the code is
    // read.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string cause = "(the file size limit is reached)";
    const auto first = printed.find(cause);
    ASSERT_NE(first, std::string::npos) << printed;
    const std::string line = printed.substr(0, printed.find('\n'));
    // The search starts after the first line, so it cannot match that line itself. It looks for
    // the same warning followed by an opening bracket, where the count of repeats stands.
    EXPECT_NE(printed.find(line + " (", line.size()), std::string::npos)
        << "repeats are counted once at exit:\n"
        << printed;
    // Failed writes happen again and again during play, so a warning for each would run well past
    // this bound.
    EXPECT_LE(std::count(printed.begin(), printed.end(), '\n'), 4) << printed;
}

// The message is a part of the expected line, so a case may give just its beginning, up to the
// detail it is about.
struct BadInput {
    const char* script;
    const char* message;
};

TEST(RunCommandErrors, BadScriptsEndWithOneLineNamingThePlace) {
    TempDataDir scratch("bad-script");
    // In the first case the text has 11 characters, so the fault is found at byte 12, just past
    // the end. The later number cases differ in kind: 1e300 fits a double but exceeds the 3600
    // allowed, 1e999 fits no double, and 1e39 would fit a double but not a float.
    const BadInput cases[] = {
        {.script = "{\"steps\": [", .message = "script.json: /steps/0: not valid JSON at byte 12"},
        {.script = R"({"steps": [{"jump": 1}]})",
         .message = "script.json: /steps/0/jump: unknown step \"jump\""},
        {.script = R"({"steps": [{"wait": -1}]})",
         .message = "script.json: /steps/0/wait: expected seconds"},
        {.script = R"({"steps": [{"drag": [[1]]}]})",
         .message = "script.json: /steps/0/drag/0: expected a ground point"},
        {.script = R"({"frame_dt": 0, "steps": []})",
         .message = "script.json: /frame_dt: expected a frame time"},
        {.script = R"({"steps": [{"wait": 1}, {"press": "Nobody"}]})",
         .message = "script.json: /steps/1: no object \"Nobody\" to aim at"},
        {.script = R"({"steps": [{"click": "ButtonNext"}]})",
         .message = "script.json: /steps/0: no shown control \"ButtonNext\" to aim at"},
        // Numbers that would make a run endless, or that no double holds.
        {.script = R"({"steps": [{"wait": 1e300}]})",
         .message =
             "script.json: /steps/0/wait: expected seconds, a number from 0 to 3600, got 1e+300"},
        {.script = R"({"steps": [{"wait": 1e6}]})",
         .message = "script.json: /steps/0/wait: expected seconds"},
        {.script = R"({"steps": [{"wait_until": "outcome", "timeout": 1e7}]})",
         .message = "script.json: /steps/0/timeout: expected seconds, a number from 0 to 3600"},
        {.script = R"({"steps": [{"wait": 1e999}]})",
         .message = "script.json: /steps/0/wait: the number 1e999 is too large for a double"},
        {.script = R"({"frame_dt": 1e-30, "steps": []})",
         .message = "script.json: /frame_dt: expected a frame time, a number from 0.0001 to 1"},
        {.script = R"({"steps": [{"drag": [[0, 0], [0, 5]], "speed": 1e-30}]})",
         .message =
             "script.json: /steps/0/speed: expected a speed in units per second, a number from "
             "0.01 to 1000"},
        {.script = R"({"steps": [{"drag": [[0, 0], [1e39, 5]]}]})",
         .message =
             "script.json: /steps/0/drag/1: expected a ground point [x, z], each a number from "
             "-10000 to 10000"},
        {.script = R"({"steps": [{"drag": [[0, 0], [0, 5e300]]}]})",
         .message = "script.json: /steps/0/drag/1: expected a ground point [x, z]"},
    };
    for (const BadInput& c : cases) {
        // Each case overwrites the same file, so all the messages can begin with script.json.
        const std::string file = scratch.write("script.json", c.script);
        testing::internal::CaptureStderr();
        const int code = runWith(
            {"driftwalk", "run", "--input", file, "--data-dir", (scratch.path() / "data").string()},
            runCommandLine);
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1) << c.script;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
        // One newline means one line: no second message and no usage text after the error.
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    }
}

TEST(RunCommandErrors, AFrameTimeOnTheCommandLineIsCheckedLikeTheScriptsOwn) {
    TempDataDir scratch("bad-frame-dt");
    // The script sets no frame_dt and is valid, so the option is the only thing that can be
    // refused.
    const std::string script = scratch.write("script.json", R"({"steps": [{"wait": 0.1}]})");
    // nan needs its own case because every ordered comparison with it is false, so a test for too
    // small or too large would let it through. The others are below 0.0001 or above 1.
    for (const char* bad : {"0", "-1", "nan", "5", "inf", "1e30", "1e-30"}) {
        testing::internal::CaptureStderr();
        const int code = runWith({"driftwalk", "run", "--input", script, "--frame-dt", bad,
                                  "--data-dir", (scratch.path() / "data").string()},
                                 runCommandLine);
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1) << bad;
        // The message must stand at the very start of the output; the refused value that follows
        // is left open.
        EXPECT_EQ(error.rfind("driftwalk: --frame-dt: expected a frame time, a number from "
                              "0.0001 to 1, got ",
                              0),
                  0u)
            << bad << ": " << error;
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    }
}

TEST(RunCommandErrors, ASolutionPointOutOfRangeStopsTheCheckWithOneLine) {
    TempDataDir scratch("bad-solution");
    const std::filesystem::path data = DRIFTWALK_SOURCE_DIR "/data";
    // The test works on a copy, so damaging a level leaves the source tree's data as it was.
    std::filesystem::copy(data, scratch.path() / "assets",
                          std::filesystem::copy_options::recursive);
    const auto levelFile = scratch.path() / "assets/levels/Level01.json";
    // The ordered form keeps the keys in their order, so the rewritten file differs from the
    // source in the one point and in layout.
    auto level = nlohmann::ordered_json::parse(std::ifstream(levelFile));
    // Index 1 is the second point of the first trail, which is why the expected message ends in
    // /trails/0/path/1. The value 1e39 is valid JSON but far outside the range for ground points.
    level["solution"]["trails"][0]["path"][1] = {0, 1e39};
    std::ofstream(levelFile) << level.dump();
    setenv("DRIFTWALK_ASSETS", (scratch.path() / "assets").c_str(), 1);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int code = runWith({"driftwalk", "check"}, runCommandLine);
    testing::internal::GetCapturedStdout();
    const std::string error = testing::internal::GetCapturedStderr();
    // Has to come after the command has run, and no check that could leave the test early stands
    // before it; otherwise later tests would load the damaged copy.
    unsetenv("DRIFTWALK_ASSETS");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(error.rfind("driftwalk: levels/Level01.json: /solution/trails/0/path/1: expected a "
                          "ground point [x, z]",
                          0),
              0u)
        << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
}

TEST(RunCommandErrors, BadSceneFilesStopTheRunBeforeItStarts) {
    TempDataDir scratch("bad-scene");
    // The scene is the only asset written. The path in its list of levels points above the data
    // folder, and the refusal names the entry, /levels/0.
    scratch.write("assets/scenes/Game.json", R"({"levels": ["../outside.json"], "objects": []})");
    setenv("DRIFTWALK_ASSETS", (scratch.path() / "assets").c_str(), 1);
    testing::internal::CaptureStderr();
    const int code =
        runWith({"driftwalk", "run", "--input", scratch.write("script.json", R"({"steps": []})"),
                 "--data-dir", (scratch.path() / "data").string()},
                runCommandLine);
    const std::string error = testing::internal::GetCapturedStderr();
    unsetenv("DRIFTWALK_ASSETS");
    EXPECT_EQ(code, 1);
    // The whole output is compared, with its newline, so this also proves that nothing else was
    // printed to stderr.
    EXPECT_EQ(error,
              "driftwalk: scenes/Game.json: /levels/0: asset path \"../outside.json\" escapes "
              "the data folder\n");
}

}  // namespace
}  // namespace dw
