#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/SqliteConnection.h"
#include "platform/store/SqliteSettingsStore.h"
#include "support/TempDataDir.h"

namespace dw {
namespace {

namespace fs = std::filesystem;
using test_support::TempDataDir;

void save(const fs::path& dataDir, std::int32_t level) {
    SqliteSettingsStore store(dataDir);
    store.set("Level", level);
    store.set("LevelFake", level);
    store.save();
    ASSERT_TRUE(store.persistent()) << store.lastWarning();
}

// A run that saved `level` and was killed before it closed: its commits are only in the -wal.
void saveAndDie(const fs::path& dataDir, std::int32_t level) {
    const pid_t child = fork();
    if (child == 0) {
        auto* store = new SqliteSettingsStore(dataDir);
        store->set("Level", level);
        store->set("LevelFake", level);
        store->save();
        _exit(store->persistent() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(dataDir / "prefs.db-wal"));
}

struct Rollback {
    const char* name;
    std::optional<std::int32_t> killedRunSaved;
    std::int32_t levelAfterTheWin;
};

void PrintTo(const Rollback& c, std::ostream* out) {
    *out << c.name;
}

class StoreProgressTest : public ::testing::TestWithParam<Rollback> {};

// The game's own steps on a win: set, read back, save, for the level and then the counter.
void win(SqliteSettingsStore& store, std::int32_t& level, std::int32_t& levelFake) {
    store.set("Level", level + 1);
    level = store.get("Level");
    store.save();
    store.set("LevelFake", levelFake + 1);
    levelFake = store.get("LevelFake");
    store.save();
}

TEST_P(StoreProgressTest, ProgressReadWhileTheFileWasLockedNeverRollsTheSavedProgressBack) {
    TempDataDir dir;
    save(dir.path(), 2);
    if (GetParam().killedRunSaved) {
        saveAndDie(dir.path(), *GetParam().killedRunSaved);
    }
    auto other =
        std::make_unique<SqliteConnection>((dir / "prefs.db").string(), SQLITE_OPEN_READWRITE);
    for (const char* statement : {"PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE", "COMMIT"}) {
        ASSERT_EQ(other->run(statement), SQLITE_OK) << other->errorMessage();
    }
    {
        ::testing::internal::CaptureStderr();
        SqliteSettingsStore store(dir.path());
        store.keepProgress("LevelFake", {"Level"});
        std::int32_t level = store.get("Level");
        std::int32_t levelFake = store.get("LevelFake");
        EXPECT_EQ(levelFake, 2) << "read from the file without its log";
        store.set("Sound", 0);
        store.save();
        EXPECT_FALSE(store.persistent());

        other.reset();  // the lock is lifted mid-run
        win(store, level, levelFake);
        ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.persistent()) << store.lastWarning();
        EXPECT_EQ(level, GetParam().levelAfterTheWin) << "the caller holds what was kept";
        EXPECT_EQ(levelFake, GetParam().levelAfterTheWin);

        win(store, level, levelFake);
        EXPECT_EQ(level, GetParam().levelAfterTheWin + 1) << "later wins count again";
    }
    SqliteSettingsStore reopened(dir.path());
    EXPECT_EQ(reopened.get("Level"), GetParam().levelAfterTheWin + 1);
    EXPECT_EQ(reopened.get("LevelFake"), GetParam().levelAfterTheWin + 1);
    EXPECT_EQ(reopened.get("Sound"), 0) << "settings: the last writer wins";
}

INSTANTIATE_TEST_SUITE_P(Runs, StoreProgressTest,
                         ::testing::Values(Rollback{.name = "KilledRunSavedMoreProgress",
                                                    .killedRunSaved = 5,
                                                    .levelAfterTheWin = 5},
                                           Rollback{.name = "NothingNewerInTheLog",
                                                    .killedRunSaved = std::nullopt,
                                                    .levelAfterTheWin = 3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ForeignTable {
    const char* name;
    const char* create;
};

void PrintTo(const ForeignTable& c, std::ostream* out) {
    *out << c.name;
}

class StoreForeignTableTest : public ::testing::TestWithParam<ForeignTable> {};

TEST_P(StoreForeignTableTest, IsMovedAsideWithItsFileAndAFreshStoreSaves) {
    TempDataDir dir;
    {
        SqliteConnection made((dir / "prefs.db").string(),
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        ASSERT_EQ(made.run(GetParam().create), SQLITE_OK) << made.errorMessage();
    }
    ::testing::internal::CaptureStderr();
    {
        SqliteSettingsStore store(dir.path());
        store.set("Level", 4);
        store.save();
        EXPECT_TRUE(store.persistent()) << store.lastWarning();
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("is not laid out as ours"), std::string::npos) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    int setAside = 0;
    for (const auto& name : dir.names()) {
        setAside += name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") &&
                            !name.ends_with("-shm")
                        ? 1
                        : 0;
    }
    EXPECT_EQ(setAside, 1);
    SqliteSettingsStore reopened(dir.path());
    EXPECT_EQ(reopened.get("Level"), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, StoreForeignTableTest,
    ::testing::Values(
        ForeignTable{
            .name = "SettingsWithAnotherColumn",
            .create = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT "
                      "NULL, changed INTEGER)"},
        ForeignTable{.name = "SettingsWithoutAKey",
                     .create = "CREATE TABLE settings(key TEXT, value INTEGER)"},
        ForeignTable{.name = "SettingsOfOtherNames",
                     .create = "CREATE TABLE settings(name TEXT PRIMARY KEY, number INTEGER)"},
        ForeignTable{.name = "QueueWithoutItsColumns",
                     .create = "CREATE TABLE analytics_queue(seq INTEGER PRIMARY KEY, name TEXT)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct WrongValue {
    const char* name;
    const char* stored;  // SQL for the value
};

void PrintTo(const WrongValue& c, std::ostream* out) {
    *out << c.name;
}

class StoreWrongValueTest : public ::testing::TestWithParam<WrongValue> {};

TEST_P(StoreWrongValueTest, ReadsAsTheDefaultWithOneWarningNeverAsAnotherNumber) {
    TempDataDir dir;
    save(dir.path(), 3);
    {
        SqliteConnection writer((dir / "prefs.db").string(), SQLITE_OPEN_READWRITE);
        const std::string sql =
            std::string("UPDATE settings SET value = ") + GetParam().stored + " WHERE key='Level'";
        ASSERT_EQ(writer.run(sql), SQLITE_OK) << writer.errorMessage();
    }
    ::testing::internal::CaptureStderr();
    {
        SqliteSettingsStore store(dir.path());
        EXPECT_EQ(store.get("Level"), 0);
        EXPECT_EQ(store.get("Level"), 0);
        EXPECT_EQ(store.get("LevelFake"), 3) << "the other values are fine";
        EXPECT_NE(store.lastWarning().find("\"Level\""), std::string::npos) << store.lastWarning();
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.find("driftwalk: warning: the saved \"Level\" in "), 0u) << printed;
    EXPECT_EQ(printed.find("not a 32-bit integer; reading it as 0\n"),
              printed.find('\n') - std::string("not a 32-bit integer; reading it as 0").size())
        << printed;
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoreWrongValueTest,
    ::testing::Values(WrongValue{.name = "Text", .stored = "'twelve'"},
                      WrongValue{.name = "Real", .stored = "1.5"},
                      WrongValue{.name = "Blob", .stored = "x'0102'"},
                      WrongValue{.name = "BeyondThirtyTwoBits", .stored = "4294967301"},
                      WrongValue{.name = "BelowThirtyTwoBits", .stored = "-2147483649"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
