/*
 * Runs the command line inside the test process and compares its exit code, error text and JSON
 * report with what is promised. The first half takes its material from the README: the sample
 * input script is cut out and played, and the indented lines are gathered as commands whose flags
 * are checked without running them. The second half feeds in runs that must fail and reads the
 * captured error output. Tests that start the program keep its saves in a scratch folder, so they
 * share no data.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "app/lib/Commands.h"
#include "support/AppTestSupport.h"

namespace dw {
namespace {

using test_support::runWith;
using test_support::TempDataDir;

std::string readme() {
    std::ifstream in(DRIFTWALK_SOURCE_DIR "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The indented block that follows `intro` in the README, unindented.
std::string readmeBlockAfter(const std::string& intro) {
    const std::string text = readme();
    std::size_t at = text.find(intro);
    // An ASSERT_ macro returns void and cannot be used in a function with a result, so the failure
    // is recorded here and the early return below stops the search from going on from npos.
    EXPECT_NE(at, std::string::npos) << intro;
    if (at == std::string::npos) {
        return "";
    }
    at = text.find("\n\n", at) + 2;
    std::string block;
    std::istringstream lines(text.substr(at));
    // With position 0, rfind can match just at the line's start, so this is a prefix test. An
    // empty line fails it too, so the quoted block must hold no blank lines.
    for (std::string line; std::getline(lines, line) && line.rfind("    ", 0) == 0;) {
        block += line.substr(4) + "\n";
    }
    return block;
}

struct Outcome {
    int code = 0;
    std::string error;
};

Outcome runCapturingErrors(const std::vector<std::string>& args) {
    // gtest allows one stderr capture at a time, and it lasts until the text is fetched, so the
    // run has to sit between the two calls.
    testing::internal::CaptureStderr();
    const int code = runWith(args, runCommandLine);
    return {code, testing::internal::GetCapturedStderr()};
}

TEST(ReadmeExamples, TheExampleInputScriptWinsTheFirstLevelAndStartsTheNext) {
    TempDataDir scratch("readme-script");
    const std::string script =
        scratch.write("example.json", readmeBlockAfter("An input script looks like:"));
    const std::string report = (scratch.path() / "report.json").string();
    ASSERT_EQ(runWith({"driftwalk", "run", "--input", script, "--data-dir",
                       (scratch.path() / "data").string(), "--report", report},
                      runCommandLine),
              0);
    const auto result = nlohmann::json::parse(std::ifstream(report));
    // The report is const, and indexing a const JSON array past its end is undefined, so a wrong
    // size must stop the test here.
    ASSERT_EQ(result["levels"].size(), 2u);
    EXPECT_EQ(result["levels"][0]["outcome"], "win");
    EXPECT_EQ(result["levels"][1]["index"], 2) << "its last click starts the next level";
}

// The README's commands, one a line: its indented lines, with `\` continuations joined.
std::vector<std::string> readmeCommands() {
    std::vector<std::string> commands;
    std::istringstream lines(readme());
    std::string command;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("    ", 0) != 0) {
            // An unindented line drops whatever was being joined, so an unfinished continuation
            // cannot leak into the next block.
            command.clear();
            continue;
        }
        command += line.substr(line.find_first_not_of(' '));
        if (!command.empty() && command.back() == '\\') {
            // The backslash goes but the space before it stays and parts the words: "play \"
            // followed by "--frames 3" becomes "play --frames 3".
            command.pop_back();
            continue;
        }
        commands.push_back(command);
        command.clear();
    }
    return commands;
}

TEST(ReadmeExamples, TheScreenshotCommandRunsTheBuiltGameAndKeepsWhatIsTracked) {
    // The program scripts/play builds, which a newcomer has after following the README.
    const std::string game = "build/release/src/driftwalk";
    std::ifstream play(DRIFTWALK_SOURCE_DIR "/scripts/play");
    std::stringstream script;
    script << play.rdbuf();
    ASSERT_NE(script.str().find("game=" + game), std::string::npos) << "scripts/play builds it";
    // Counts the commands that pass the filter, so that the loop cannot succeed by checking
    // nothing.
    int commands = 0;
    for (const std::string& command : readmeCommands()) {
        // A synopsis (`[--frames N --screenshot FILE.png]`) is no command to run.
        if (command.find("--screenshot") == std::string::npos ||
            command.find('[') != std::string::npos) {
            continue;
        }
        ++commands;
        EXPECT_NE(command.find(game + " play"), std::string::npos)
            << "a checkout has no driftwalk on the PATH: " << command;
        EXPECT_NE(command.find("--data-dir"), std::string::npos)
            << "saves into the player's own folder: " << command;
        EXPECT_EQ(command.find("--screenshot docs/"), std::string::npos)
            << "overwrites a committed picture: " << command;
    }
    EXPECT_GT(commands, 0) << "the README shows how its pictures were made";
}

TEST(CommandLineContract, AWaitForAnOutcomeThatNeverComesFailsTheRunNamingTheStep) {
    TempDataDir scratch("wait-until");
    const std::string report = (scratch.path() / "report.json").string();
    // Step paths count from zero, so /steps/1 in the expected error is the wait_until with its
    // timeout of 1.
    const Outcome outcome = runCapturingErrors(
        {"driftwalk", "run", "--input",
         scratch.write("script.json",
                       R"({"steps": [{"wait": 0.5}, {"wait_until": "outcome", "timeout": 1}]})"),
         "--data-dir", (scratch.path() / "data").string(), "--report", report});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_NE(outcome.error.find("script.json: /steps/1: no outcome within 1 s"), std::string::npos)
        << outcome.error;
    const auto result = nlohmann::json::parse(std::ifstream(report));
    EXPECT_EQ(result["levels"][0]["outcome"], "none") << "the report still tells what happened";
}

TEST(CommandLineContract, PlayRefusesFrameCountsThatAreNotPositive) {
    TempDataDir scratch("frames");
    for (const char* frames : {"0", "-5"}) {
        const Outcome outcome = runCapturingErrors(
            {"driftwalk", "play", "--frames", frames, "--data-dir", scratch.path().string()});
        EXPECT_NE(outcome.code, 0) << frames;
        EXPECT_NE(outcome.error.find("--frames"), std::string::npos) << outcome.error;
    }
}

TEST(CommandLineContract, AScreenshotThatCannotBeWrittenFailsThePlay) {
    TempDataDir scratch("unwritable-shot");
    // The data folder is a usable path, so the screenshot's missing parent folder is the one thing
    // that can make this short play fail.
    const Outcome outcome = runCapturingErrors(
        {"driftwalk", "play", "--frames", "3", "--data-dir", (scratch.path() / "data").string(),
         "--screenshot", (scratch.path() / "no-such-folder" / "shot.png").string()});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_NE(outcome.error.find("cannot write"), std::string::npos) << outcome.error;
}

}  // namespace
}  // namespace dw
