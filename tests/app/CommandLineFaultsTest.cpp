/*
 * Checks what a player is told when something goes wrong, and what long runs print as they go.
 * Where the exit code and the separate output streams matter, the command line runs in a forked
 * child: runApart sends the streams into pipes, reads them to the end, then collects the exit
 * status into a Ran. Other tests call the library directly for a message or a progress line.
 * Several refusals are also held to a single line of error output, counted by its newlines.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "app/lib/Commands.h"
#include "app/lib/GameTypes.h"
#include "app/lib/Monkey.h"
#include "app/lib/PlayerMessage.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/SceneFile.h"
#include "support/AppTestSupport.h"
#include "support/SampledLevels.h"

namespace dw {
namespace {

namespace fs = std::filesystem;
using test_support::TempDataDir;

struct Ran {
    // Stays -1 when the child was ended by a signal, so a crash cannot pass for an exit code.
    int code = -1;
    std::string out;
    std::string err;
};

// Takes over the descriptor and closes it when done. The loop ends at end of file, which comes
// once the last write end of the pipe is closed, or at a read error, which keeps what was read so
// far.
std::string readAll(int descriptor) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(descriptor, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    return text;
}

// The command line in a process of its own; its standard output goes to `stdoutFile` when
// given (such as /dev/full), else it is kept.
Ran runApart(const std::vector<std::string>& args, const char* stdoutFile = nullptr) {
    int out[2];
    int err[2];
    EXPECT_EQ(::pipe(out), 0);
    EXPECT_EQ(::pipe(err), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        ::close(err[0]);
        ::dup2(stdoutFile ? ::open(stdoutFile, O_WRONLY) : out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        // _exit skips the exit handlers and the flushing of stdio buffers copied from the test
        // process, whose text could otherwise come out twice. Output the command line leaves in
        // stdio buffers is lost as well.
        _exit(test_support::runWith(args, runCommandLine));
    }
    ::close(out[1]);
    ::close(err[1]);
    // The parent's write ends are closed by now, or the reads would never see the end. Reading
    // comes before waitpid because a child blocked on a full pipe would never exit. With a
    // stdoutFile nothing reaches the out pipe, and ran.out stays empty.
    Ran ran;
    ran.out = readAll(out[0]);
    ran.err = readAll(err[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

// Counts newlines, so a last line without one is left out: "a", a newline and "b" give 1.
std::size_t lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(OutputThatCannotBeWritten, EndsTheRunWithOneLineAndAFailure) {
    TempDataDir scratch("unwritable");
    const std::string script = scratch.write("script.json", test_support::kLevelOneScript);
    const std::string data = (scratch.path() / "data").string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* stdoutFile;
        const char* said;
    };
    // On Linux /dev/full opens normally and then refuses written data for lack of space, so the
    // error turns up at the writing, not the opening. The second case gives no --report, which
    // sends the report to the standard output.
    const std::vector<Case> cases = {
        {.name = "a trace on a full disk",
         .args = {"driftwalk", "run", "--input", script, "--data-dir", data, "--trace", "/dev/full",
                  "--report", (scratch.path() / "r.json").string()},
         .stdoutFile = nullptr,
         .said = "cannot write the trace to \"/dev/full\" (No space left on device)"},
        {.name = "the report to a full standard output",
         .args = {"driftwalk", "run", "--input", script, "--data-dir", data},
         .stdoutFile = "/dev/full",
         .said = "cannot write the report to the standard output (No space left on device)"},
    };
    for (const Case& c : cases) {
        const Ran ran = runApart(c.args, c.stdoutFile);
        EXPECT_NE(ran.code, 0) << c.name;
        EXPECT_EQ(lines(ran.err), 1u) << c.name << ": " << ran.err;
        EXPECT_NE(ran.err.find(c.said), std::string::npos) << c.name << ": " << ran.err;
    }
}

TEST(Autoplay, PrintsALineForEveryLevelItWinsTheLastOfTheCycleToo) {
    TempDataDir scratch("autoplay-lines");
    const std::string report = (scratch.path() / "report.json").string();
    const auto sampled = test_support::writeSampledLevels(scratch.path());
    const Ran ran =
        runApart({"driftwalk", "--assets", sampled.assets.string(), "run", "--autoplay",
                  "--data-dir", (scratch.path() / "data").string(), "--report", report});
    ASSERT_EQ(ran.code, 0) << ran.err;
    std::ifstream in(report);
    // Copies the array out, as the parsed document is a temporary that ends with this statement.
    const auto levels = nlohmann::json::parse(in)["levels"];
    std::size_t wins = 0;
    for (const auto& level : levels) {
        wins += level["outcome"] == "win" ? 1 : 0;
    }
    EXPECT_GT(wins, 10u);
    EXPECT_EQ(lines(ran.out), wins) << ran.out;
    const std::string last = std::to_string(sampled.lastLevel);
    EXPECT_NE(ran.out.rfind("level " + last + " (entry " + last + "): win"), std::string::npos)
        << ran.out;
}

TEST(Monkey, RefusesAnInputOrASceneItWouldIgnore) {
    const std::vector<std::vector<std::string>> refused = {
        {"driftwalk", "run", "--monkey", "--input", "/no/such/script.json"},
        {"driftwalk", "run", "--monkey", "--scene", "Demo"},
        {"driftwalk", "run", "--monkey", "--scene", "Game"},
    };
    for (const auto& args : refused) {
        const Ran ran = runApart(args);
        EXPECT_EQ(ran.code, 1) << args[3];
        EXPECT_EQ(lines(ran.err), 1u) << ran.err;
        EXPECT_NE(ran.err.find("--monkey"), std::string::npos) << ran.err;
        EXPECT_EQ(ran.out, "");
    }
}

TEST(MonkeyProgress, ShowsHowFarTheRunHasComeOnAFileEveryTimeItsIntervalHasPassed) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        MonkeyProgress progress(7, 1000000, out, std::chrono::milliseconds(0));
        Monkey::Result sofar;
        sofar.levels = 12;
        sofar.won = 5;
        sofar.frames = 4000;
        // With an interval of 0 ms, time holds no line back, yet the 128 calls have to give just
        // two lines, so a call does not always print.
        for (int frame = 0; frame < 128; ++frame) {
            progress(sofar);
        }
    }
    // The progress object is gone before its file is read. C asks for a flush or a repositioning
    // between writing and reading a stream, and rewind provides it.
    std::rewind(out);
    std::string text(4096, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), out));
    std::fclose(out);
    EXPECT_EQ(lines(text), 2u) << text;
    EXPECT_EQ(text.find("monkey, seed 7: 12 of 1000000 levels (5 won, 0 lost), 4000 frames, "
                        "every rule held so far\n"),
              0u)
        << text;
}

TEST(PlayerMessages, NeverShowABareLibraryOutOfMemory) {
    const std::string said = playerMessage(std::bad_alloc());
    EXPECT_EQ(said.find("bad_alloc"), std::string::npos) << said;
    EXPECT_NE(said.find("not enough memory"), std::string::npos) << said;
}

TEST(PlayerMessages, QuoteInputCutShortWithControlCharactersSpelledOut) {
    TempDataDir scratch("quoted-input");
    // These are JSON escapes, since a JSON string may not hold raw control characters. Once
    // parsed, the name is an escape character, "[2J", 300 x's, a NUL and "tail", 309 characters in
    // all.
    const std::string name = "\\u001b[2J" + std::string(300, 'x') + "\\u0000tail";
    const std::string script =
        scratch.write("script.json", R"({"steps": [{"wait": 0.5}, {"press": ")" + name + R"("}]})");
    const Ran ran = runApart(
        {"driftwalk", "run", "--input", script, "--data-dir", (scratch.path() / "data").string()});
    EXPECT_EQ(ran.code, 1);
    EXPECT_EQ(lines(ran.err), 1u) << ran.err;
    EXPECT_EQ(ran.err.find('\x1b'), std::string::npos) << "no control code reaches the terminal";
    EXPECT_NE(ran.err.find("\"\\x1b[2Jxxx"), std::string::npos) << ran.err;
    EXPECT_NE(ran.err.find("xxx...\""), std::string::npos) << ran.err;
    // The limit covers the whole line, so the 309-character name cannot have been quoted in full.
    EXPECT_LT(ran.err.size(), 250u) << ran.err;
}

// A scene file and one level file under `dir`, the level file as `makeLevel` leaves it.
std::string levelFileError(const TempDataDir& scratch, const std::function<void()>& makeLevel) {
    scratch.write("assets/scenes/Game.json", R"({"levels": ["levels/L.json"], "objects": []})");
    fs::create_directories(scratch.path() / "assets/levels");
    makeLevel();
    Runtime runtime;
    registerGameTypes(runtime.types());
    try {
        SceneFile::read(scratch.path() / "assets", "scenes/Game.json", runtime.types());
    } catch (const std::exception& error) {
        return error.what();
    }
    // A successful read gives an empty text, in which none of the callers' searches can match, so
    // their checks fail.
    return "";
}

TEST(PlayerMessages, SayWhatIsWrongWithAFileInThePlayersWords) {
    {
        TempDataDir scratch("level-folder");
        const std::string said = levelFileError(
            scratch, [&] { fs::create_directories(scratch.path() / "assets/levels/L.json"); });
        EXPECT_NE(said.find("\"levels/L.json\": it is a folder, not a file"), std::string::npos)
            << said;
    }
    {
        TempDataDir scratch("level-loop");
        const std::string said = levelFileError(scratch, [&] {
            // A relative target is resolved from the link's own folder, so L.json points to
            // itself.
            fs::create_symlink("L.json", scratch.path() / "assets/levels/L.json");
        });
        EXPECT_NE(said.find("a link that leads back to itself"), std::string::npos) << said;
    }
    {
        TempDataDir scratch("level-elsewhere");
        const std::string said = levelFileError(scratch, [&] {
            // fs::remove takes away a folder only when it is empty, which levels still is here;
            // the link then takes its name.
            fs::remove(scratch.path() / "assets/levels");
            scratch.write("elsewhere/L.json", "{}");
            fs::create_directory_symlink(scratch.path() / "elsewhere",
                                         scratch.path() / "assets/levels");
        });
        EXPECT_NE(said.find("leads through a link to \"" +
                            (scratch.path() / "elsewhere/L.json").string() +
                            "\", outside the data folder"),
                  std::string::npos)
            << said;
    }
    {
        TempDataDir scratch("input-folder");
        const Ran ran = runApart({"driftwalk", "run", "--input", scratch.path().string(),
                                  "--data-dir", (scratch.path() / "data").string()});
        EXPECT_EQ(ran.code, 1);
        EXPECT_NE(ran.err.find("it is a folder, not a file"), std::string::npos) << ran.err;
    }
    {
        TempDataDir scratch("dangling-data");
        const fs::path link = scratch.path() / "data";
        fs::create_symlink(scratch.path() / "gone", link);
        const std::string script = scratch.write("wait.json", R"({"steps": [{"wait": 0.1}]})");
        const Ran ran =
            runApart({"driftwalk", "run", "--input", script, "--data-dir", link.string()});
        EXPECT_NE(ran.err.find("it is a link to " + (scratch.path() / "gone").string() +
                               ", which does not exist"),
                  std::string::npos)
            << ran.err;
        // Creating a folder where a dangling link stands fails with "File exists", which would
        // puzzle a player who finds nothing there.
        EXPECT_EQ(ran.err.find("File exists"), std::string::npos) << ran.err;
    }
}

}  // namespace
}  // namespace dw
