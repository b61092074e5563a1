/*
 * Checks what a store does when prefs.db cannot be used: contents that are no database, paths or
 * permissions that stop writing, and locks held by another connection. An unreadable file must be
 * renamed with its bytes intact and replaced by a fresh store. Blocked or locked storage must
 * instead be left as it is, while values live in memory until a later save succeeds. The tests are
 * driven by tables of cases, and they end by opening a second store to see what was really
 * written.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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

void saveLevel(const fs::path& dataDir, std::int32_t level) {
    SqliteSettingsStore store(dataDir);
    store.set("Level", level);
    store.save();
    ASSERT_TRUE(store.persistent()) << store.lastWarning();
}

// The bytes of a prefs.db with a saved level, closed cleanly so that the file holds everything.
std::string goodDatabaseBytes() {
    // The bytes are read after saveLevel's store has closed; while it was open, part of the data
    // could still have been in the log.
    TempDataDir dir;
    saveLevel(dir.path(), 12);
    return dir.read("prefs.db");
}

// The same 5000 bytes on every run, with values from 0 to 250. The first two are 0 and 138, so the
// text that starts an SQLite file is not there.
std::string garbage() {
    std::string bytes;
    for (int i = 0; i < 5000; ++i) {
        bytes += static_cast<char>((i * 7919) % 251);
    }
    return bytes;
}

// The size is compared first because the subtraction is unsigned and would wrap round for a text
// shorter than the ending.
bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The files a bad prefs.db was renamed to, without the -wal and -shm files that went along.
std::vector<std::string> movedAside(const TempDataDir& dir) {
    // The exact names cannot be known beforehand, so the files are found by prefix. Companions are
    // left out so that the count equals the number of bad databases.
    std::vector<std::string> found;
    for (const auto& name : dir.names()) {
        const bool companion = endsWith(name, "-wal") || endsWith(name, "-shm");
        if (name.starts_with("prefs.db.corrupt-") && !companion) {
            found.push_back(name);
        }
    }
    return found;
}

struct UnreadableFile {
    const char* name;
    // A function rather than a string, so the cases that need a real database build it only when
    // their test runs.
    std::function<std::string()> bytes;
    bool withStrayWal;
};

void PrintTo(const UnreadableFile& file, std::ostream* out) {
    *out << file.name;
}

class StoreUnreadableFileTest : public ::testing::TestWithParam<UnreadableFile> {};

// Follows one bad file through the whole recovery: renamed with the same bytes, named in a single
// warning, and replaced by a store that saves and can be opened again.
TEST_P(StoreUnreadableFileTest, IsMovedAsideAndAFreshStoreWorks) {
    TempDataDir dir;
    const std::string bad = GetParam().bytes();
    dir.write("prefs.db", bad);
    if (GetParam().withStrayWal) {
        // A log left beside the new prefs.db would belong to the wrong database, so it must move
        // along with its file.
        dir.write("prefs.db-wal", "left over from the bad file");
    }

    ::testing::internal::CaptureStderr();
    {
        SqliteSettingsStore store(dir.path());
        // Capturing ends before the first check, so this holds only what opening the store
        // printed.
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.get("Level"), 0);
        const auto moved = movedAside(dir);
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(dir.read(moved.front()), bad);
        EXPECT_NE(store.lastWarning().find(moved.front()), std::string::npos)
            << store.lastWarning();
        // The first line break is also the last character, which means exactly one line was
        // printed.
        EXPECT_EQ(printed.find('\n'), printed.size() - 1) << printed;
        EXPECT_NE(printed.find(moved.front()), std::string::npos) << printed;
        if (GetParam().withStrayWal) {
            EXPECT_EQ(dir.read(moved.front() + "-wal"), "left over from the bad file");
        }
        store.set("Level", 2);
        store.save();
    }
    SqliteSettingsStore reopened(dir.path());
    EXPECT_EQ(reopened.get("Level"), 2);
    EXPECT_TRUE(reopened.persistent());
}

// The cut files still begin like a real SQLite database, so their damage shows only when more than
// the opening bytes is looked at. A cut at 5000 bytes ends 904 bytes after the 4096 used by the
// case before it.
INSTANTIATE_TEST_SUITE_P(
    Files, StoreUnreadableFileTest,
    ::testing::Values(UnreadableFile{.name = "Garbage", .bytes = garbage, .withStrayWal = false},
                      UnreadableFile{
                          .name = "GarbageWithStrayWal", .bytes = garbage, .withStrayWal = true},
                      UnreadableFile{.name = "CutInsideTheHeader",
                                     .bytes = [] { return goodDatabaseBytes().substr(0, 100); },
                                     .withStrayWal = false},
                      UnreadableFile{.name = "CutAfterTheFirstPage",
                                     .bytes = [] { return goodDatabaseBytes().substr(0, 4096); },
                                     .withStrayWal = false},
                      UnreadableFile{.name = "CutMidPage",
                                     .bytes = [] { return goodDatabaseBytes().substr(0, 5000); },
                                     .withStrayWal = false}),
    [](const auto& info) { return std::string(info.param.name); });

// Both bad files appear within moments of each other. If the second took the first one's name, the
// set would hold one text instead of two.
TEST(StoreBadFileTest, EachBadFileKeepsItsOwnName) {
    TempDataDir dir;
    dir.write("prefs.db", "first bad file");
    { SqliteSettingsStore store(dir.path()); }
    dir.write("prefs.db", "second bad file");
    { SqliteSettingsStore store(dir.path()); }

    std::set<std::string> contents;
    for (const auto& name : movedAside(dir)) {
        contents.insert(dir.read(name));
    }
    EXPECT_EQ(contents, (std::set<std::string>{"first bad file", "second bad file"}));
}

// SQLite treats a file of zero bytes as a new database, so there is nothing to rescue and nothing
// to warn about.
TEST(StoreBadFileTest, EmptyFileIsAnEmptyStoreNotACorruptOne) {
    TempDataDir dir;
    dir.write("prefs.db", "");
    SqliteSettingsStore store(dir.path());
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.lastWarning(), "");
    EXPECT_TRUE(movedAside(dir).empty());
}

// Every regular file under `root` with its bytes, to show that nothing saved went missing.
std::map<std::string, std::string> filesUnder(const fs::path& root) {
    // Paths relative to the root serve as keys, so a snapshot taken later can be compared name by
    // name.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[fs::relative(entry.path(), root).string()] = {std::istreambuf_iterator<char>(in),
                                                                std::istreambuf_iterator<char>()};
        }
    }
    return files;
}

// Tries a real write instead of looking at permission bits, because root may write in spite of
// them. The probe is removed again so that it does not turn up among the folder's files.
bool canCreateFileIn(const fs::path& folder) {
    const fs::path probe = folder / "probe";
    const bool created = std::ofstream(probe).good();
    fs::remove(probe);
    return created;
}

// Append mode opens the file for writing without cutting it short, so the saved level survives the
// question.
bool canWriteTo(const fs::path& file) {
    return std::ofstream(file, std::ios::app).good();
}

// Differs both from 0, which a missing value reads as, and from the 8 that the tests save later,
// so a result shows where it came from.
constexpr std::int32_t kSavedLevel = 7;

struct Blockage {
    const char* name;
    // Spoils the storage inside the temp folder and returns the data folder for the store, or
    // nothing when this machine cannot spoil it that way (root ignores permissions).
    std::function<std::optional<fs::path>(const TempDataDir&)> block;
    // Must undo exactly what block did, since the same store is expected to save right afterwards.
    std::function<void(const TempDataDir&)> unblock;
    // True where only writing is stopped: the store must then still show the level saved before
    // the blockage.
    bool savedLevelStaysReadable;
};

void PrintTo(const Blockage& blockage, std::ostream* out) {
    *out << blockage.name;
}

// The two permission cases save a level first, since that is impossible afterwards, and return
// nothing if a trial write still succeeds. The other two leave no readable database at the path,
// so Level starts at 0 there.
const Blockage kBlockages[] = {
    {.name = "DirectoryInPlaceOfTheFile",
     .block = [](const TempDataDir& dir) -> std::optional<fs::path> {
         fs::create_directory(dir / "prefs.db");
         dir.write("prefs.db/keep.txt", "not ours to delete");
         return dir.path();
     },
     .unblock = [](const TempDataDir& dir) { fs::remove_all(dir / "prefs.db"); },
     .savedLevelStaysReadable = false},
    {.name = "DataFolderUnderARegularFile",
     .block = [](const TempDataDir& dir) -> std::optional<fs::path> {
         dir.write("share", "a file where a folder should be");
         return dir / "share/driftwalk";
     },
     .unblock = [](const TempDataDir& dir) { fs::remove(dir / "share"); },
     .savedLevelStaysReadable = false},
    {.name = "ReadOnlyDataFolder",
     .block = [](const TempDataDir& dir) -> std::optional<fs::path> {
         saveLevel(dir.path(), kSavedLevel);
         fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
         return canCreateFileIn(dir.path()) ? std::nullopt : std::optional(dir.path());
     },
     .unblock =
         [](const TempDataDir& dir) {
             fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
         },
     .savedLevelStaysReadable = true},
    {.name = "ReadOnlyFile",
     .block = [](const TempDataDir& dir) -> std::optional<fs::path> {
         saveLevel(dir.path(), kSavedLevel);
         fs::permissions(dir / "prefs.db", fs::perms::owner_write, fs::perm_options::remove);
         return canWriteTo(dir / "prefs.db") ? std::nullopt : std::optional(dir.path());
     },
     .unblock =
         [](const TempDataDir& dir) {
             fs::permissions(dir / "prefs.db", fs::perms::owner_write, fs::perm_options::add);
         },
     .savedLevelStaysReadable = true},
};

class StoreBlockedTest : public ::testing::TestWithParam<Blockage> {};

// Saves twice against the blockage and once after it is lifted. Values from both failed saves must
// reach the file with that last one, without being set again.
TEST_P(StoreBlockedTest, KeepsValuesInMemoryAndSavesThemOnceStorageWorks) {
    TempDataDir dir;
    const auto dataDir = GetParam().block(dir);
    if (!dataDir) {
        GTEST_SKIP() << "permissions do not stop this user from writing";
    }
    // Taken after the blockage is in place, so it includes the files that block itself made, such
    // as keep.txt.
    const auto filesBefore = filesUnder(dir.path());
    {
        ::testing::internal::CaptureStderr();
        SqliteSettingsStore store(*dataDir);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(store.persistent());
        EXPECT_NE(store.lastWarning(), "");
        EXPECT_NE(printed.find(store.lastWarning()), std::string::npos) << printed;
        EXPECT_EQ(store.get("Level"), GetParam().savedLevelStaysReadable ? kSavedLevel : 0);

        store.set("Level", 8);
        store.set("Sound", 1);
        store.save();
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(store.get("Level"), 8);
        store.set("Vibration", 1);
        store.save();
        EXPECT_EQ(store.get("Sound"), 1);
        // Only files that existed before are compared; new ones beside them are allowed, but none
        // of the old ones may change or vanish.
        for (const auto& [name, bytes] : filesBefore) {
            EXPECT_EQ(filesUnder(dir.path())[name], bytes) << name << " changed or went missing";
        }

        GetParam().unblock(dir);
        store.save();
        EXPECT_TRUE(store.persistent()) << store.lastWarning();
    }
    SqliteSettingsStore reopened(*dataDir);
    EXPECT_TRUE(reopened.persistent());
    EXPECT_EQ(reopened.get("Level"), 8);
    EXPECT_EQ(reopened.get("Sound"), 1);
    EXPECT_EQ(reopened.get("Vibration"), 1);
}

INSTANTIATE_TEST_SUITE_P(Storage, StoreBlockedTest, ::testing::ValuesIn(kBlockages),
                         [](const auto& info) { return std::string(info.param.name); });

// The statements that make another connection hold the lock. They run in order, and the lock lasts
// as long as that connection stays open.
struct Lock {
    const char* name;
    std::vector<std::string_view> statements;
};

void PrintTo(const Lock& lock, std::ostream* out) {
    *out << lock.name;
}

class StoreLockedTest : public ::testing::TestWithParam<Lock> {};

TEST_P(StoreLockedTest, SavesAgainOnceTheOtherProgramLetsGo) {
    TempDataDir dir;
    saveLevel(dir.path(), kSavedLevel);
    auto other =
        std::make_unique<SqliteConnection>((dir / "prefs.db").string(), SQLITE_OPEN_READWRITE);
    for (const auto statement : GetParam().statements) {
        ASSERT_EQ(other->run(statement), SQLITE_OK) << statement << ": " << other->errorMessage();
    }
    {
        ::testing::internal::CaptureStderr();
        SqliteSettingsStore store(dir.path());
        // Reading must work under both kinds of lock; only the save is held back.
        EXPECT_EQ(store.get("Level"), kSavedLevel);
        store.set("Level", 8);
        store.save();
        ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(store.persistent());
        EXPECT_NE(store.lastWarning().find("locked"), std::string::npos) << store.lastWarning();
        EXPECT_EQ(store.get("Level"), 8);

        // Closing the connection ends its lock, and with it any transaction still open, which
        // SQLite rolls back.
        other.reset();
        store.save();
        EXPECT_TRUE(store.persistent()) << store.lastWarning();
    }
    SqliteSettingsStore reopened(dir.path());
    EXPECT_EQ(reopened.get("Level"), 8);
}

// BEGIN IMMEDIATE takes the write lock and stays uncommitted. The other case does commit, but
// exclusive locking mode keeps the lock after that; its UPDATE leaves the values as they are and
// only makes the transaction a writing one.
INSTANTIATE_TEST_SUITE_P(
    Locks, StoreLockedTest,
    ::testing::Values(Lock{.name = "WriterMidTransaction", .statements = {"BEGIN IMMEDIATE"}},
                      Lock{.name = "ExclusiveLockingMode",
                           .statements = {"PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE",
                                          "UPDATE settings SET value = value", "COMMIT"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
