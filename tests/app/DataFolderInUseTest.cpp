/*
 * Checks that a second game is turned away from a data folder another game holds, and that the
 * folder is free again afterwards. The test takes both sides in turn: first this process holds the
 * claim while forked children run the command line, then OtherGame holds it from a child while the
 * command line runs here. Two pipes keep OtherGame in step: one reports that the claim is made,
 * the other tells the child to end.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/lib/Commands.h"
#include "platform/store/PrefsDatabase.h"
#include "support/AppTestSupport.h"

namespace dw {
namespace {

using test_support::TempDataDir;

struct Ran {
    int code = -1;
    std::string stderrText;
};

// The command line run in a process of its own, as a second game started beside this one.
Ran runInAnotherProcess(const std::vector<std::string>& args) {
    int output[2];
    EXPECT_EQ(::pipe(output), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(output[0]);
        ::dup2(output[1], STDERR_FILENO);
        const int nowhere = ::open("/dev/null", O_WRONLY);
        ::dup2(nowhere, STDOUT_FILENO);
        _exit(test_support::runWith(args, runCommandLine));
    }
    ::close(output[1]);
    // Read to the end before waiting: a child stuck on a full pipe would never exit.
    Ran ran;
    char buffer[256];
    for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;) {
        ran.stderrText.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(output[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

// A game that holds `dataDir` in a process of its own until it is destroyed.
class OtherGame {
public:
    // Returns after the child has answered, so the folder is already held when the caller goes on.
    explicit OtherGame(const std::string& dataDir) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(end_), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(end_[1]);
            PrefsDatabase database(dataDir);
            const char claimed = database.claim() == PrefsDatabase::FolderClaim::Ours ? 'y' : 'n';
            [[maybe_unused]] auto written = ::write(ready[1], &claimed, 1);
            char ignored;
            // Blocks until the parent closes its end of the pipe. The child has closed its own
            // copy of the write end, which would otherwise keep the pipe open and this read
            // waiting.
            [[maybe_unused]] auto read = ::read(end_[0], &ignored, 1);
            // _exit runs no destructors, so the claim lasts as long as the process.
            _exit(0);
        }
        ::close(ready[1]);
        ::close(end_[0]);
        char claimed = 'n';
        EXPECT_EQ(::read(ready[0], &claimed, 1), 1);
        EXPECT_EQ(claimed, 'y');
        ::close(ready[0]);
    }
    ~OtherGame() {
        ::close(end_[1]);
        // The pipe has to be closed first, as that is what lets the child exit; waiting before it
        // would hang.
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }

private:
    pid_t pid_ = -1;
    int end_[2] = {-1, -1};
};

const char* kShortScript = R"({"frame_dt": 0.02, "steps": [{"wait": 0.5}]})";

TEST(DataFolderInUse, ASecondRunOrWindowSaysSoInOneLineAndExitsOneWhicheverProcessCameFirst) {
    TempDataDir scratch("folder-in-use");
    const std::string dataDir = (scratch.path() / "data").string();
    const std::string script = scratch.write("wait.json", kShortScript);
    const std::vector<std::string> run{"driftwalk", "run",        "--input",
                                       script,      "--data-dir", dataDir};
    const std::string expected = "driftwalk: another game is playing from the data folder " +
                                 dataDir +
                                 "; close it first, or give another folder with --data-dir\n";
    {
        // This process plays; the other starts second.
        PrefsDatabase database(dataDir);
        // Held until the end of this block, so both the run and the window meet it.
        ASSERT_EQ(database.claim(), PrefsDatabase::FolderClaim::Ours);
        const Ran second = runInAnotherProcess(run);
        EXPECT_EQ(second.code, 1);
        EXPECT_EQ(second.stderrText, expected);
        // A window too: two windows saving over each other would lose one player's progress.
        const Ran window =
            runInAnotherProcess({"driftwalk", "play", "--data-dir", dataDir, "--frames", "1"});
        EXPECT_EQ(window.code, 1);
        EXPECT_EQ(window.stderrText, expected);
    }
    {
        // The other plays; this process starts second.
        OtherGame other(dataDir);
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const int code = test_support::runWith(run, runCommandLine);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "no report of a run not made";
        EXPECT_EQ(code, 1);
        EXPECT_EQ(printed, expected);
    }
    // With both holders gone the same arguments succeed, which shows that the refusals came from
    // the claim and that it leaves nothing behind to block a later run.
    const Ran alone = runInAnotherProcess(run);
    EXPECT_EQ(alone.code, 0) << alone.stderrText;
}

}  // namespace
}  // namespace dw
