/*
 * Checks that SqliteSettingsStore keeps integer settings by key, both in the open store and in the
 * prefs.db file behind it. The tests set values, save or simply close the store, then read through
 * the same store, a second one on the same folder, or a plain SQLite connection. A store is closed
 * by leaving its inner scope before the next one opens, so what the second reads must have come
 * from disk. In each test the folder object is declared before the stores and so outlives them,
 * closing saves included.
 */
#include "platform/store/SqliteConnection.h"
#include "platform/store/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "support/TempDataDir.h"

namespace dw {
namespace {

using test_support::TempDataDir;

// Keys the game uses, the ends of the 32-bit range, and keys that would break SQL built by hand.
const std::vector<std::pair<std::string, std::int32_t>> kValues = {
    {"Level", 7},
    {"LevelFake", 42},
    {"Block", 10},
    {"Vibration", 0},
    {"Lowest", std::numeric_limits<std::int32_t>::min()},
    {"Highest", std::numeric_limits<std::int32_t>::max()},
    {"Negative", -1},
    {"It's \"quoted\"'); DROP TABLE settings; --", 5},
    {"", 3},
    {"Schnee \xE2\x9D\x84", 9},
};

void setAll(SettingsStore& store) {
    for (const auto& [key, value] : kValues) {
        store.set(key, value);
    }
}

// Takes values set by setAll. An entry whose value is 0, such as Vibration, would also pass if the
// key were missing, because absent keys read as 0.
void expectAll(SettingsStore& store) {
    for (const auto& [key, value] : kValues) {
        EXPECT_EQ(store.get(key), value) << "key " << key;
    }
}

TEST(SqliteSettingsStoreTest, ReadsBackEveryValueBeforeAndAfterSave) {
    TempDataDir dir;
    SqliteSettingsStore store(dir.path());
    setAll(store);
    // Values must be readable before any save, so get has to see what set was given even while it
    // is still unsaved.
    expectAll(store);
    store.save();
    expectAll(store);
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.lastWarning(), "");
}

TEST(SqliteSettingsStoreTest, SavedValuesReachTheFileWhileTheStoreStaysOpen) {
    TempDataDir dir;
    SqliteSettingsStore store(dir.path());
    setAll(store);
    store.save();

    // Read as another program would, past the game's claim on the folder.
    SqliteConnection reader((dir / "prefs.db").string(), SQLITE_OPEN_READONLY);
    for (const auto& [key, value] : kValues) {
        SqliteStatement& select = reader.statement("SELECT value FROM settings WHERE key = ?1");
        // The key is bound as a parameter, so quotes and SQL inside it are matched as plain text.
        select.bind(1, key);
        // A value can be read only while the statement stands on a row, so a missing key ends the
        // test here.
        ASSERT_EQ(select.step(), SQLITE_ROW) << "key " << key;
        EXPECT_EQ(select.integer(0), value) << "key " << key;
        // SQLite refuses new bindings on a statement that has been stepped and not reset, which
        // would matter if the connection returns the same statement for the same text.
        select.reset();
    }
}

TEST(SqliteSettingsStoreTest, ValuesSurviveReopening) {
    TempDataDir dir;
    {
        SqliteSettingsStore store(dir.path());
        setAll(store);
        store.save();
    }
    SqliteSettingsStore reopened(dir.path());
    expectAll(reopened);
}

TEST(SqliteSettingsStoreTest, AbsentKeyReadsZero) {
    TempDataDir dir;
    SqliteSettingsStore store(dir.path());
    store.set("Level", 3);
    store.save();
    EXPECT_EQ(store.get("Money"), 0);
    // Keys are case-sensitive: "level" must not find the saved "Level".
    EXPECT_EQ(store.get("level"), 0);
}

TEST(SqliteSettingsStoreTest, LaterSaveReplacesEarlierValue) {
    TempDataDir dir;
    {
        SqliteSettingsStore store(dir.path());
        store.set("Level", 1);
        store.save();
        store.set("Level", 2);
        // Two sets without a save between them: the last one wins, and it must also replace the 1
        // already saved.
        store.set("Level", 3);
        store.save();
    }
    SqliteSettingsStore reopened(dir.path());
    EXPECT_EQ(reopened.get("Level"), 3);
}

TEST(SqliteSettingsStoreTest, UnsavedValuesAreSavedWhenTheStoreCloses) {
    TempDataDir dir;
    {
        SqliteSettingsStore store(dir.path());
        // No save here on purpose: closing the store at the end of the scope has to write the
        // value.
        store.set("Sound", 1);
    }
    SqliteSettingsStore reopened(dir.path());
    EXPECT_EQ(reopened.get("Sound"), 1);
}

TEST(SqliteSettingsStoreTest, DeleteAllForgetsSavedAndUnsavedValues) {
    TempDataDir dir;
    {
        SqliteSettingsStore store(dir.path());
        setAll(store);
        store.save();
        // Left unsaved so that deleteAll meets both kinds of value, those already saved and one
        // still waiting.
        store.set("Music", 1);
        store.deleteAll();
        for (const auto& [key, value] : kValues) {
            // Read before the next save, so the deletion must show at once in the open store.
            EXPECT_EQ(store.get(key), 0) << "key " << key;
        }
        EXPECT_EQ(store.get("Music"), 0);
        store.save();
    }
    SqliteSettingsStore reopened(dir.path());
    for (const auto& [key, value] : kValues) {
        EXPECT_EQ(reopened.get(key), 0) << "key " << key;
    }
}

TEST(SqliteSettingsStoreTest, ValueSetAfterDeleteAllIsKept) {
    TempDataDir dir;
    {
        SqliteSettingsStore store(dir.path());
        store.set("Level", 5);
        store.set("Block", 10);
        store.save();
        store.deleteAll();
        // Set after the deletion and saved with it, so the save must not let the deletion wipe the
        // newer value: Level ends as 1, while Block, not set again, reads 0.
        store.set("Level", 1);
        store.save();
    }
    SqliteSettingsStore reopened(dir.path());
    EXPECT_EQ(reopened.get("Level"), 1);
    EXPECT_EQ(reopened.get("Block"), 0);
}

TEST(SqliteSettingsStoreTest, CreatesAMissingDataFolder) {
    TempDataDir dir;
    // Two folder levels below the temporary one, so the store may have to create a parent as well.
    const auto dataDir = dir / "share/driftwalk";
    {
        SqliteSettingsStore store(dataDir);
        store.set("Level", 4);
        store.save();
        EXPECT_TRUE(store.persistent());
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(dataDir / "prefs.db"));
    SqliteSettingsStore reopened(dataDir);
    EXPECT_EQ(reopened.get("Level"), 4);
}

}  // namespace
}  // namespace dw
