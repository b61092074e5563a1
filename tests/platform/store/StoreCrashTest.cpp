#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "platform/store/SqliteConnection.h"
#include "platform/store/SqliteSettingsStore.h"
#include "support/TempDataDir.h"

namespace dw {
namespace {

using test_support::TempDataDir;

constexpr int kKills = 220;
constexpr int kLongestWaitUs = 3000;

// The child: counts "Level" up from what is saved, reporting each value once its save returned.
[[noreturn]] void saveUntilKilled(const std::filesystem::path& dataDir, int reportTo) {
    SqliteSettingsStore store(dataDir);
    for (std::int32_t value = store.get("Level") + 1;; ++value) {
        store.set("Level", value);
        store.save();
        if (!store.persistent()) {
            _exit(2);
        }
        if (write(reportTo, &value, sizeof value) != sizeof value) {
            _exit(3);
        }
    }
}

struct Round {
    bool killed = false;
    bool anySaveReturned = false;
    std::int32_t lastReturned = 0;
};

// With `afterFirstSave`, the wait starts once the child has returned its first save: a slow
// machine (or a sanitizer build) may take longer than any random wait to open the store.
Round killSaverAfter(const std::filesystem::path& dataDir, std::chrono::microseconds wait,
                     bool afterFirstSave = false) {
    int report[2];
    if (pipe(report) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        saveUntilKilled(dataDir, report[1]);
    }
    close(report[1]);
    Round round;
    if (afterFirstSave) {
        pollfd ready{report[0], POLLIN, 0};
        std::int32_t value = 0;
        if (poll(&ready, 1, 10000) == 1 && read(report[0], &value, sizeof value) == sizeof value) {
            round.anySaveReturned = true;
            round.lastReturned = value;
        }
    }
    std::this_thread::sleep_for(wait);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    round.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    std::int32_t value = 0;
    while (read(report[0], &value, sizeof value) == sizeof value) {
        round.anySaveReturned = true;
        round.lastReturned = value;
    }
    close(report[0]);
    return round;
}

std::string integrityOf(const std::filesystem::path& file) {
    SqliteConnection connection(file.string(), SQLITE_OPEN_READWRITE);
    std::string answer = connection.errorMessage();
    connection.firstText("PRAGMA integrity_check", answer);
    return answer;
}

TEST(StoreCrashTest, KillDuringSavesNeverLosesAReturnedSave) {
    TempDataDir dir;
    const auto seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> waitUs(0, kLongestWaitUs);
    const std::set<std::string> allowedFiles = {"prefs.db", "prefs.db-wal", "prefs.db-shm"};

    std::int32_t saved = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        // The last round always lets a save return first, so the check below cannot pass empty.
        const Round round = killSaverAfter(dir.path(), std::chrono::microseconds(waitUs(random)),
                                           kill == kKills - 1);
        ASSERT_TRUE(round.killed) << "the saver stopped by itself in round " << kill;
        if (!std::filesystem::exists(dir / "prefs.db")) {
            continue;  // killed before the file was made
        }
        ASSERT_EQ(integrityOf(dir / "prefs.db"), "ok") << "round " << kill;

        // The save in flight may or may not have landed; nothing older may come back.
        const std::int32_t atLeast = round.anySaveReturned ? round.lastReturned : saved;
        SqliteSettingsStore store(dir.path());
        ASSERT_TRUE(store.persistent()) << store.lastWarning();
        saved = store.get("Level");
        ASSERT_GE(saved, atLeast) << "round " << kill;
        ASSERT_LE(saved, atLeast + 1) << "round " << kill;
        for (const auto& name : dir.names()) {
            ASSERT_TRUE(allowedFiles.contains(name)) << name << " appeared in round " << kill;
        }
    }
    EXPECT_GT(saved, 0) << "no save ever returned before a kill";
}

}  // namespace
}  // namespace dw
