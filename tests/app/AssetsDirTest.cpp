/*
 * Checks how the data folder is chosen, from the bare choice among candidates up to the whole
 * command line. The fixture builds small folders with and without scenes/Game.json, and the tests
 * pass them in as candidates, through DRIFTWALK_ASSETS or through --assets. The environment
 * variable belongs to the whole process, so tests that depend on it set or clear it themselves.
 * The command line tests compare exit codes and the exact text printed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "app/lib/AssetsDir.h"
#include "app/lib/Commands.h"
#include "support/AppTestSupport.h"

namespace dw {
namespace {

using test_support::runWith;
using test_support::TempDataDir;

// Folders "a", "b" and "c" in a scratch folder; "b" and "c" hold a scene, "a" does not.
struct AssetsLookup : testing::Test {
    TempDataDir scratch{"assets-lookup"};
    // `scratch` is a member, so its folder is already there when this body fills it. The `write`
    // calls create the scenes folders on the way to the file.
    AssetsLookup() {
        std::filesystem::create_directories(scratch.path() / "a");
        scratch.write("b/scenes/Game.json", "{}");
        scratch.write("c/scenes/Game.json", "{}");
    }
    // Differs from guessed() in the label and the trust level. The trust level decides the outcome
    // for "a", which has no scene: named it is taken, guessed it is passed over.
    AssetsCandidate named(const std::string& dir) const {
        return {"named", scratch.path() / dir, AssetsTrust::NamedByPlayer};
    }
    AssetsCandidate guessed(const std::string& dir) const {
        return {"guessed", scratch.path() / dir, AssetsTrust::Guessed};
    }
};

// The order of the candidates decides, not their trust: with guessed "b" before named "a" the
// answer is "b", while named "a" before guessed "b" gives "a".
TEST_F(AssetsLookup, TheFirstUsableCandidateInOrderIsChosen) {
    struct Case {
        const char* what;
        std::vector<AssetsCandidate> candidates;
        std::optional<std::string> chosen;  // folder name, or none
    };
    const Case cases[] = {
        {.what = "a guessed folder without the scene is passed over",
         .candidates = {guessed("a"), guessed("b"), guessed("c")},
         .chosen = "b"},
        {.what = "the earlier of two usable folders wins",
         .candidates = {guessed("c"), guessed("b")},
         .chosen = "c"},
        {.what = "a folder the player named is taken even without the scene",
         .candidates = {named("a"), guessed("b")},
         .chosen = "a"},
        {.what = "a named folder does not outrank an earlier usable guess",
         .candidates = {guessed("b"), named("a")},
         .chosen = "b"},
        {.what = "a missing folder is passed over like an empty one",
         .candidates = {guessed("gone"), guessed("c")},
         .chosen = "c"},
        {.what = "nothing usable",
         .candidates = {guessed("a"), guessed("gone")},
         .chosen = std::nullopt},
        {.what = "no candidates at all", .candidates = {}, .chosen = std::nullopt},
    };
    for (const Case& c : cases) {
        const auto chosen = chooseAssetsDir(c.candidates);
        // This has to stop the test on a mismatch, because the comparison below dereferences
        // `c.chosen` on the strength of `chosen` alone.
        ASSERT_EQ(chosen.has_value(), c.chosen.has_value()) << c.what;
        if (chosen) {
            EXPECT_EQ(chosen->dir, scratch.path() / *c.chosen) << c.what;
        }
    }
}

// The test programs run from the build tree, so they see the desktop lookup of a build that
// was not installed.
TEST_F(AssetsLookup, AnUninstalledBuildLooksBesideItselfThenInTheSourceTree) {
    // A value inherited from the shell would take part in the lookup and change the candidates
    // expected here.
    unsetenv("DRIFTWALK_ASSETS");
    const auto candidates = desktopAssetsCandidates("");
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].from, "installed");
    // On Linux this link leads to the running program, so the expected folder follows the test
    // binary wherever it was built.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe");
    // The ".." is resolved in the text alone, so the folder need not exist: a program at
    // /x/bin/tests gives /x/share/driftwalk.
    EXPECT_EQ(candidates[0].dir,
              (executable.parent_path() / ".." / "share" / "driftwalk").lexically_normal());
    EXPECT_EQ(candidates[1].from, "source tree");
    // The source tree comes second, so this also expects the "installed" candidate to be passed
    // over for want of a scene.
    EXPECT_EQ(findAssetsDir("").dir, std::filesystem::path(DRIFTWALK_SOURCE_DIR) / "data");
}

TEST_F(AssetsLookup, TheFlagComesBeforeTheEnvironment) {
    setenv("DRIFTWALK_ASSETS", (scratch.path() / "c").c_str(), 1);
    // Both lookups run while the variable names "c". The first shows the flag winning over it, the
    // second shows that it does count once the flag is empty.
    const AssetsCandidate fromFlag = findAssetsDir((scratch.path() / "b").string());
    const AssetsCandidate fromEnvironment = findAssetsDir("");
    // Cleared before the results are compared, so that later tests in this process do not inherit
    // the folder.
    unsetenv("DRIFTWALK_ASSETS");
    EXPECT_EQ(fromFlag.from, "--assets");
    EXPECT_EQ(fromFlag.dir, scratch.path() / "b");
    EXPECT_EQ(fromEnvironment.from, "DRIFTWALK_ASSETS");
    EXPECT_EQ(fromEnvironment.dir, scratch.path() / "c");
}

TEST_F(AssetsLookup, ANamedFolderWithoutTheSceneIsAnErrorNotSkipped) {
    const std::string folder = (scratch.path() / "a").string();
    try {
        findAssetsDir(folder);
        // Reached only when the lookup returns normally, which would mean that the named folder
        // was accepted or skipped.
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  folder + " (given by --assets) holds no scenes/Game.json");
    }
}

TEST(AssetsCommandLine, VersionNamesTheDataFolderAndHowItWasFound) {
    unsetenv("DRIFTWALK_ASSETS");
    TempDataDir scratch("assets-version");
    scratch.write("data/scenes/Game.json", "{}");
    const std::string data = (scratch.path() / "data").string();
    struct Case {
        std::vector<std::string> args;
        std::string output;
    };
    // The first case gives no folder and must report the source tree; the second names a scratch
    // copy that holds just a scene file, which is enough for --version to accept it.
    const Case cases[] = {
        {.args = {"driftwalk", "--version"},
         .output = "driftwalk " DRIFTWALK_VERSION "\ndata: " DRIFTWALK_SOURCE_DIR
                   "/data (source tree)\n"},
        {.args = {"driftwalk", "--assets", data, "--version"},
         .output = "driftwalk " DRIFTWALK_VERSION "\ndata: " + data + " (--assets)\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        const int code = runWith(c.args, runCommandLine);
        std::fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output);
        EXPECT_EQ(code, 0);
    }
}

TEST(AssetsCommandLine, TheAssetsFlagWorksBeforeAndAfterTheCommand) {
    TempDataDir scratch("assets-flag");
    const std::string empty = (scratch.path() / "empty").string();
    // The folder exists but has no scene, so the failures below come from its contents and not
    // from a missing path.
    std::filesystem::create_directories(empty);
    const std::string script = scratch.write("script.json", R"({"steps": []})");
    const std::string report = (scratch.path() / "report.json").string();
    const std::string dataDir = (scratch.path() / "save").string();
    const std::string source = DRIFTWALK_SOURCE_DIR "/data";
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    const Case cases[] = {
        {.args = {"driftwalk", "--assets", source, "run", "--input", script, "--report", report},
         .code = 0},
        {.args = {"driftwalk", "run", "--input", script, "--assets", source, "--report", report},
         .code = 0},
        {.args = {"driftwalk", "--assets", empty, "run", "--input", script, "--report", report},
         .code = 1},
        {.args = {"driftwalk", "run", "--input", script, "--assets", empty, "--report", report},
         .code = 1},
        {.args = {"driftwalk", "check", "--assets", empty}, .code = 1},
    };
    for (const Case& c : cases) {
        // A copy, because the cases are const and the `run` ones get further arguments.
        std::vector<std::string> args = c.args;
        // The command is at index 1, or at index 3 when --assets and its folder come first. Each
        // case has at least four arguments, so index 3 exists. The `check` case matches neither
        // and gets no --data-dir.
        if (args[1] == "run" || args[3] == "run") {
            args.insert(args.end(), {"--data-dir", dataDir});
        }
        testing::internal::CaptureStderr();
        const int code = runWith(args, runCommandLine);
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, c.code) << error;
        // The message must be the same wherever the flag stood and whichever command was given.
        if (c.code != 0) {
            EXPECT_EQ(error,
                      "driftwalk: " + empty + " (given by --assets) holds no scenes/Game.json\n");
        }
    }
}

}  // namespace
}  // namespace dw
