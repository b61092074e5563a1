/*
 * Checks that a store opened on a prefs.db in an awkward state keeps what can be kept. Three kinds
 * of trouble are set up: progress that sits only in the log of a killed run while the file is
 * locked, tables laid out differently from the store's own, and single values that are no 32-bit
 * integer. Each test prepares the file through a raw SqliteConnection or an earlier store, opens a
 * store on it, and then opens it once more or reads it directly to see what really reached the
 * disk. Captured stderr shows how often the player would be warned.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsQueue.h"
#include "platform/store/SqliteConnection.h"
#include "platform/store/SqliteSettingsStore.h"
#include "support/TempDataDir.h"

namespace dw {
namespace {

namespace fs = std::filesystem;
using test_support::TempDataDir;

// Gives both keys the same level and closes the store on return, so the next opener finds a
// cleanly closed file. It returns void because the ASSERT macros need that.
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
        // Never deleted on purpose: the destructor would close the database, and SQLite's last
        // close copies the log into the main file and removes it.
        auto* store = new SqliteSettingsStore(dataDir);
        store->set("Level", level);
        store->set("LevelFake", level);
        store->save();
        // The exit status tells the parent whether the save reached the disk, since a failed
        // expectation in the child would not show in the parent's results.
        _exit(store->persistent() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Proves that the setup worked: with the log gone, the level would already be in prefs.db and
    // the test would check nothing.
    ASSERT_TRUE(fs::exists(dataDir / "prefs.db-wal"));
}

// One history of the file before the locked start. An empty killedRunSaved means that no run was
// killed, so the file holds level 2 and there is no newer progress to find.
struct Rollback {
    const char* name;
    std::optional<std::int32_t> killedRunSaved;
    std::int32_t levelAfterTheWin;
};

// GoogleTest finds this overload by argument type and prints the case's name in failures instead
// of its raw bytes.
void PrintTo(const Rollback& c, std::ostream* out) {
    *out << c.name;
}

class StoreProgressTest : public ::testing::TestWithParam<Rollback> {};

// The game's own steps on a win: set both, one save, read both back.
void win(SqliteSettingsStore& store, std::int32_t& level, std::int32_t& levelFake) {
    // Both new values are computed from what the caller holds, which may be out of date. Reading
    // them back after the save is how the caller learns that the store kept a higher one.
    store.set("Level", level + 1);
    store.set("LevelFake", levelFake + 1);
    store.save();
    level = store.get("Level");
    levelFake = store.get("LevelFake");
}

// With a killed run the numbers go like this: the file says 2, its log says 5, and the locked
// start reads 2. The win after the lock is lifted asks for 3, but the save finds 5 and keeps it,
// so both keys read 5. The next win then gives 6.
TEST_P(StoreProgressTest, ProgressReadWhileTheFileWasLockedNeverRollsTheSavedProgressBack) {
    TempDataDir dir;
    save(dir.path(), 2);
    if (GetParam().killedRunSaved) {
        saveAndDie(dir.path(), *GetParam().killedRunSaved);
    }
    auto other =
        std::make_unique<SqliteConnection>((dir / "prefs.db").string(), SQLITE_OPEN_READWRITE);
    // COMMIT does not give the lock up in exclusive locking mode; it is held until this connection
    // is closed.
    for (const char* statement : {"PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE", "COMMIT"}) {
        ASSERT_EQ(other->run(statement), SQLITE_OK) << other->errorMessage();
    }
    {
        ::testing::internal::CaptureStderr();
        SqliteSettingsStore store(dir.path());
        // Names the two keys whose saved progress must not go down. Sound is not among them, so
        // its newest value simply replaces the saved one.
        store.keepProgress("LevelFake", {"Level"});
        std::int32_t level = store.get("Level");
        std::int32_t levelFake = store.get("LevelFake");
        EXPECT_EQ(levelFake, 2) << "read from the file without its log";
        store.set("Sound", 0);
        // This save fails on the lock, so Sound stays in memory and has to be written together
        // with the first win.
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

// Without a newer log the win counts as usual, 2 + 1 = 3; with 5 in the log the outdated 3 must
// lose.
INSTANTIATE_TEST_SUITE_P(Runs, StoreProgressTest,
                         ::testing::Values(Rollback{.name = "KilledRunSavedMoreProgress",
                                                    .killedRunSaved = 5,
                                                    .levelAfterTheWin = 5},
                                           Rollback{.name = "NothingNewerInTheLog",
                                                    .killedRunSaved = std::nullopt,
                                                    .levelAfterTheWin = 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// One file as another program might have left it, with what must survive the rebuild. In most
// cases one of the two tables is foreign and the other is laid out as expected, so a repair must
// also leave its neighbour's rows alone.
struct ForeignTable {
    const char* name;
    std::vector<const char*> made;  // SQL that lays the file out as another program did
    std::int32_t level;             // what "Level" must read afterwards
    std::size_t events;             // analytics events the queue must still hold
};

void PrintTo(const ForeignTable& c, std::ostream* out) {
    *out << c.name;
}

class StoreForeignTableTest : public ::testing::TestWithParam<ForeignTable> {};

constexpr const char* kOurQueue =
    "CREATE TABLE analytics_queue(seq INTEGER PRIMARY KEY, event_id INTEGER NOT NULL UNIQUE, "
    "status TEXT NOT NULL, name TEXT NOT NULL, time_ms INTEGER NOT NULL, sent INTEGER NOT NULL "
    "DEFAULT 0)";
// Leaves out the sent column, so it takes the table's default: 0 in kOurQueue, NULL in a foreign
// table that declares none. Both events must be counted either way.
constexpr const char* kTwoEvents =
    "INSERT INTO analytics_queue(event_id, status, name, time_ms) VALUES "
    "(11, 'start', 'Level_6', 1), (12, 'complete', 'Level_6', 2)";

TEST_P(StoreForeignTableTest, IsRebuiltInPlaceKeepingEveryValueAndEventInIt) {
    TempDataDir dir;
    {
        SqliteConnection made((dir / "prefs.db").string(),
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        for (const char* sql : GetParam().made) {
            ASSERT_EQ(made.run(sql), SQLITE_OK) << sql << ": " << made.errorMessage();
        }
    }
    ::testing::internal::CaptureStderr();
    {
        // Opening is enough to trigger the rebuild; the values are read right after it, before
        // anything is saved.
        SqliteSettingsStore store(dir.path());
        EXPECT_EQ(store.get("Level"), GetParam().level);
        store.set("Sound", 1);
        store.save();
        EXPECT_TRUE(store.persistent()) << store.lastWarning();
        // Uses the store's own database object, so the queue is checked on the same open file that
        // was just rebuilt.
        AnalyticsQueue queue(store.database());
        EXPECT_EQ(queue.all().size(), GetParam().events);
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("was not laid out as ours; rebuilt it in place"), std::string::npos)
        << printed;
    // One line for the whole repair, however many rows were carried over.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    for (const auto& name : dir.names()) {
        EXPECT_FALSE(name.starts_with("prefs.db.corrupt-")) << "the file stays where it is";
    }
    ::testing::internal::CaptureStderr();
    {
        SqliteSettingsStore reopened(dir.path());
        EXPECT_EQ(reopened.get("Level"), GetParam().level);
        EXPECT_EQ(reopened.get("Sound"), 1);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "mended once, for good";
}

// In the table without a key, Level appears as 3 and then 6: the later row gives 6, and the row
// with a NULL key is no obstacle. Where the columns have other names there is nothing to read as
// Level, so it is 0. The queue that lacks event_id and time_ms must still yield its single event.
INSTANTIATE_TEST_SUITE_P(
    Tables, StoreForeignTableTest,
    ::testing::Values(
        ForeignTable{
            .name = "SettingsWithAnotherColumn",
            .made = {"CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT "
                     "NULL, changed INTEGER)",
                     "INSERT INTO settings(key, value) VALUES ('Level', 6), ('LevelFake', 6)",
                     kOurQueue, kTwoEvents},
            .level = 6,
            .events = 2},
        ForeignTable{.name = "SettingsWithoutAKeyTheLaterRowWins",
                     .made = {"CREATE TABLE settings(key TEXT, value INTEGER)",
                              "INSERT INTO settings VALUES ('Level', 3), ('Level', 6), (NULL, 4)",
                              kOurQueue, kTwoEvents},
                     .level = 6,
                     .events = 2},
        ForeignTable{.name = "SettingsOfOtherNames",
                     .made = {"CREATE TABLE settings(name TEXT PRIMARY KEY, number INTEGER)",
                              "INSERT INTO settings VALUES ('Level', 6)", kOurQueue, kTwoEvents},
                     .level = 0,
                     .events = 2},
        ForeignTable{
            .name = "QueueWithAnotherColumn",
            .made = {"CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT "
                     "NULL)",
                     "INSERT INTO settings VALUES ('Level', 6)",
                     "CREATE TABLE analytics_queue(seq INTEGER PRIMARY KEY, event_id INTEGER, "
                     "status TEXT, name TEXT, time_ms INTEGER, sent INTEGER, device TEXT)",
                     kTwoEvents},
            .level = 6,
            .events = 2},
        ForeignTable{
            .name = "QueueWithoutItsColumns",
            .made = {"CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT "
                     "NULL)",
                     "INSERT INTO settings VALUES ('Level', 6)",
                     "CREATE TABLE analytics_queue(seq INTEGER PRIMARY KEY, status TEXT, "
                     "name TEXT)",
                     "INSERT INTO analytics_queue(status, name) VALUES ('start', 'Level_6')"},
            .level = 6,
            .events = 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Level reads as 0 when the columns have unknown names, but the old rows are not thrown away: the
// former table stays in the file as settings_before_repair.
TEST(StoreForeignTable, KeepsWhatItCannotReadInTheOldTable) {
    TempDataDir dir;
    {
        SqliteConnection made((dir / "prefs.db").string(),
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        ASSERT_EQ(made.run("CREATE TABLE settings(name TEXT PRIMARY KEY, number INTEGER)"),
                  SQLITE_OK);
        ASSERT_EQ(made.run("INSERT INTO settings VALUES ('Level', 6)"), SQLITE_OK);
    }
    ::testing::internal::CaptureStderr();
    { SqliteSettingsStore store(dir.path()); }
    ::testing::internal::GetCapturedStderr();
    // Opened after the store has closed, and read-only, so the check itself cannot change the
    // file.
    SqliteConnection reader((dir / "prefs.db").string(), SQLITE_OPEN_READONLY);
    std::string number;
    ASSERT_EQ(reader.firstText("SELECT number FROM settings_before_repair", number), SQLITE_OK)
        << reader.errorMessage();
    EXPECT_EQ(number, "6");
}

struct WrongValue {
    const char* name;
    // Pasted into the UPDATE as it stands, so a text value has to bring its own quotes.
    const char* stored;  // SQL for the value
};

// A file saved at level 3 whose "Level" then became `stored`; another program's table, with
// the same columns, may allow NULL.
void saveDamaged(const fs::path& dataDir, const WrongValue& value) {
    const fs::path file = dataDir / "prefs.db";
    {
        // The table is made before the first save and without NOT NULL on value; otherwise the
        // UPDATE to NULL further down would be refused.
        SqliteConnection writer(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        ASSERT_EQ(writer.run("CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER)"),
                  SQLITE_OK);
    }
    save(dataDir, 3);
    SqliteConnection writer(file.string(), SQLITE_OPEN_READWRITE);
    // Touches Level alone; LevelFake stays at 3 and shows that one bad value does not spoil its
    // neighbours.
    const std::string sql =
        std::string("UPDATE settings SET value = ") + value.stored + " WHERE key='Level'";
    ASSERT_EQ(writer.run(sql), SQLITE_OK) << writer.errorMessage();
}

void PrintTo(const WrongValue& c, std::ostream* out) {
    *out << c.name;
}

class StoreWrongValueTest : public ::testing::TestWithParam<WrongValue> {};

TEST_P(StoreWrongValueTest, ReadsAsTheDefaultWithOneWarningNeverAsAnotherNumber) {
    TempDataDir dir;
    saveDamaged(dir.path(), GetParam());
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
    // The message must end exactly at the first line break, so the whole warning is on one line.
    EXPECT_EQ(printed.find("not a 32-bit integer; reading it as 0\n"),
              printed.find('\n') - std::string("not a 32-bit integer; reading it as 0").size())
        << printed;
}

// Reading the bad value also mends it: the first start reads 0 and 3 and warns once, and the
// second reads the same numbers in silence because a proper 0 is now stored.
TEST_P(StoreWrongValueTest, IsSavedAsTheValueTheGameReadsSoOnlyTheFirstStartWarns) {
    TempDataDir dir;
    saveDamaged(dir.path(), GetParam());
    const std::vector<std::string> keys{"Level", "LevelFake"};
    ::testing::internal::CaptureStderr();
    {
        SqliteSettingsStore store(dir.path());
        EXPECT_EQ(store.getTogether(keys), (std::vector<std::int32_t>{0, 3}));
    }
    const std::string first = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1) << first;
    ::testing::internal::CaptureStderr();
    {
        SqliteSettingsStore store(dir.path());
        EXPECT_EQ(store.getTogether(keys), (std::vector<std::int32_t>{0, 3}));
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// The last two lie just outside the range of 32 bits. 4294967301 is 2^32 + 5, so cutting it down
// would give a believable 5, and -2147483649 would turn into 2147483647. Likewise 1.5 must not
// become 1.
INSTANTIATE_TEST_SUITE_P(
    Values, StoreWrongValueTest,
    ::testing::Values(WrongValue{.name = "Null", .stored = "NULL"},
                      WrongValue{.name = "Text", .stored = "'twelve'"},
                      WrongValue{.name = "Real", .stored = "1.5"},
                      WrongValue{.name = "Blob", .stored = "x'0102'"},
                      WrongValue{.name = "BeyondThirtyTwoBits", .stored = "4294967301"},
                      WrongValue{.name = "BelowThirtyTwoBits", .stored = "-2147483649"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
