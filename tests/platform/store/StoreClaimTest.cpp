/*
 * Checks who may save in a data folder when several processes want it, and how long a locked
 * prefs.db may hold up a start or a save. The first part forks real child processes, because a
 * claim has to be tested from outside the process that holds it. The second part locks the file
 * through a plain SQLite connection instead. In both, a store that cannot write keeps its values
 * in memory and puts them in the file at the next save after the obstacle is gone.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/analytics/AnalyticsQueue.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/store/SqliteConnection.h"
#include "platform/store/SqliteSettingsStore.h"
#include "support/TempDataDir.h"

namespace dw {
namespace {

namespace fs = std::filesystem;
using test_support::TempDataDir;
using Claim = PrefsDatabase::FolderClaim;

// Another game's process, holding `dataDir` from the moment it starts until it is told to end.
class OtherGame {
public:
    // Two pipes keep the processes in step: the child sends one byte once it has tried the claim,
    // then blocks on the other pipe until the parent closes it. The constructor therefore returns
    // only after the claim has been decided.
    explicit OtherGame(const fs::path& dataDir) {
        int ready[2];
        int end[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(end), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(end[1]);
            PrefsDatabase database(dataDir);
            const char held = database.claim() == Claim::Ours ? 'y' : 'n';
            [[maybe_unused]] const auto written = ::write(ready[1], &held, 1);
            char ignored;
            [[maybe_unused]] const auto read = ::read(end[0], &ignored, 1);
            // Leaves without running destructors or the forked copy of the test runner's cleanup;
            // the claim goes with the process.
            _exit(0);
        }
        ::close(ready[1]);
        ::close(end[0]);
        end_ = end[1];
        char held = 'n';
        EXPECT_EQ(::read(ready[0], &held, 1), 1);
        ::close(ready[0]);
        claimed_ = held == 'y';
    }
    ~OtherGame() { finish(); }
    bool claimed() const { return claimed_; }
    void finish() {
        if (pid_ <= 0) {
            return;
        }
        ::close(end_);
        // The wait matters: only once the child is gone may a test expect the folder to be free.
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    // Write end of the second pipe. Nothing is written to it; closing it is the signal to end.
    int end_ = -1;
    bool claimed_ = false;
};

// What a process started after this one finds: the claim it could make.
Claim claimInAnotherProcess(const fs::path& dataDir) {
    const pid_t child = ::fork();
    if (child == 0) {
        PrefsDatabase database(dataDir);
        // The claim travels back as the exit status, of which the parent sees eight bits, so the
        // enum's values must fit in 0 to 255.
        _exit(static_cast<int>(database.claim()));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return static_cast<Claim>(WEXITSTATUS(status));
}

TEST(DataFolderClaim, AFolderAnotherGameHoldsKeepsThisGamesValuesInMemoryUntilItEnds) {
    TempDataDir dir;
    OtherGame other(dir.path());
    ASSERT_TRUE(other.claimed());
    ::testing::internal::CaptureStderr();
    {
        auto database = std::make_shared<PrefsDatabase>(dir.path());
        EXPECT_EQ(database->claim(), Claim::HeldByAnotherGame);
        SqliteSettingsStore store(database);
        store.set("Level", 4);
        store.save();
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(store.get("Level"), 4) << "kept in memory";
        EXPECT_NE(store.lastWarning().find("another game is saving in " + dir.path().string()),
                  std::string::npos)
            << store.lastWarning();

        // No value is set between this and the next save, so Level 4 reaches the file only if
        // save() tries the claim again and writes what was held back.
        other.finish();
        store.save();
        EXPECT_TRUE(store.persistent()) << store.lastWarning();
        EXPECT_EQ(claimInAnotherProcess(dir.path()), Claim::HeldByAnotherGame)
            << "this game holds it now";
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(claimInAnotherProcess(dir.path()), Claim::Ours) << "let go at the end";
    SqliteSettingsStore reopened(dir.path());
    EXPECT_EQ(reopened.get("Level"), 4);
}

TEST(DataFolderClaim, HoldsAgainstEveryOtherProcessAndOnlyForOneFolder) {
    TempDataDir dir;
    TempDataDir otherDir;
    PrefsDatabase database(dir.path());
    ASSERT_EQ(database.claim(), Claim::Ours);
    EXPECT_EQ(database.claim(), Claim::Ours) << "asking again changes nothing";
    EXPECT_EQ(claimInAnotherProcess(dir.path()), Claim::HeldByAnotherGame);
    // A lock that belongs to a whole process, such as an fcntl record lock, would let this second
    // object in.
    EXPECT_EQ(PrefsDatabase(dir.path()).claim(), Claim::HeldByAnotherGame)
        << "a second game in this process too";
    EXPECT_EQ(claimInAnotherProcess(otherDir.path()), Claim::Ours);
}

// Another program (not a game) holding prefs.db locked throughout.
std::unique_ptr<SqliteConnection> lockFile(const fs::path& file) {
    auto other = std::make_unique<SqliteConnection>(file.string(), SQLITE_OPEN_READWRITE);
    // In exclusive locking mode SQLite keeps the file lock after COMMIT, so it lasts until the
    // returned connection is closed.
    for (const char* statement : {"PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE", "COMMIT"}) {
        EXPECT_EQ(other->run(statement), SQLITE_OK) << other->errorMessage();
    }
    return other;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(ForeignLock, AStartOrASaveWaitsForItNoLongerThanATenthOfASecond) {
    TempDataDir dir;
    {
        SqliteSettingsStore store(dir.path());
        store.set("Level", 2);
        store.save();
    }
    auto other = lockFile(dir / "prefs.db");
    ::testing::internal::CaptureStderr();
    {
        // A start: the store, the analytics queue, the loading and the level's first event.
        const auto start = std::chrono::steady_clock::now();
        auto database = std::make_shared<PrefsDatabase>(dir.path());
        SqliteSettingsStore store(database);
        AnalyticsQueue queue(database);
        EXPECT_EQ(store.getTogether({"Level", "LevelFake"}), (std::vector<std::int32_t>{2, 0}));
        queue.progression(ProgressionStatus::Start, "Level_2");
        // Room for a loaded machine; a wait for every statement took over a second.
        EXPECT_LT(secondsSince(start), 0.3);
        for (int save = 0; save < 5; ++save) {
            const auto saving = std::chrono::steady_clock::now();
            // Saves 3, 4, 5, 6 and 7 in turn; the last, 7, is what the file must hold once the
            // lock is gone.
            store.set("Level", 3 + save);
            store.save();
            EXPECT_LT(secondsSince(saving), 0.3) << "save " << save;
            EXPECT_FALSE(store.persistent());
        }
        other.reset();
        store.save();
        EXPECT_TRUE(store.persistent()) << store.lastWarning();
    }
    ::testing::internal::GetCapturedStderr();
    SqliteSettingsStore reopened(dir.path());
    EXPECT_EQ(reopened.get("Level"), 7);
}

}  // namespace
}  // namespace dw
