/*
 * Answers setting reads in a fixed order: values waiting in memory, then prefs.db, then a
 * read-only copy when the database is not open or the read fails. Writes gather in unsaved_,
 * beside a flag for a pending wipe, until save() commits them, deleteAll() discards them or
 * keepSavedProgress() finds them outdated. Keys answered from the copy are noted in staleViews_,
 * which triggers the progress check once the file opens, before anything is written. Reads can
 * therefore change state: they may reopen the database, drop pending values or, in getTogether(),
 * save.
 */
#include "platform/store/SqliteSettingsStore.h"

#include <sqlite3.h>

namespace dw {

namespace {

constexpr std::string_view kSelectValue = "SELECT value FROM settings WHERE key = ?1";
constexpr std::string_view kSelectAll = "SELECT key, value FROM settings";
constexpr std::string_view kUpsert =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr std::string_view kDeleteAll = "DELETE FROM settings";

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(const std::filesystem::path& dataDir)
    : SqliteSettingsStore(std::make_shared<PrefsDatabase>(dataDir)) {}

SqliteSettingsStore::SqliteSettingsStore(std::shared_ptr<PrefsDatabase> database)
    : database_(std::move(database)) {
    const SqliteConnection::LockWaitLimit limit;
    if (!database_->ensureOpen()) {
        // Loaded as soon as opening fails, so the first get() can already answer from the copy.
        readSavedCopy();
    }
}

SqliteSettingsStore::~SqliteSettingsStore() {
    if (hasUnsaved()) {
        save();
    }
}

std::int32_t SqliteSettingsStore::get(const std::string& key) {
    const SqliteConnection::LockWaitLimit limit;
    // Values given out from the copy may be stale: as soon as the real file opens again, it
    // decides whose progress is newer, before anything is written.
    if (!staleViews_.empty() && database_->ensureOpen()) {
        keepSavedProgress();
    }
    // A pending value is looked up before the wipe flag, because a set() after deleteAll() must
    // still be seen: that key reads its new value while the others read 0.
    if (const auto found = unsaved_.find(key); found != unsaved_.end()) {
        return found->second;
    }
    if (wipeUnsaved_) {
        return 0;
    }
    if (database_->isOpen()) {
        const std::int32_t value = savedValue(key);
        // Asked again because savedValue() can meet an error and answer from the copy; the stale
        // mark goes only if the file is still open.
        if (database_->isOpen()) {
            staleViews_.erase(key);
        }
        return value;
    }
    const std::int32_t value = copiedValue(key);
    staleViews_[key] = value;
    return value;
}

std::vector<std::int32_t> SqliteSettingsStore::getTogether(const std::vector<std::string>& keys) {
    const SqliteConnection::LockWaitLimit limit;
    if (!staleViews_.empty() && database_->ensureOpen()) {
        keepSavedProgress();
    }
    bool fromCopy = false;
    // readAllSaved() queues a 0 for a damaged value, so growth of unsaved_ during the read shows
    // that something needs mending. A damaged key that already had a pending value adds nothing
    // and causes no save here.
    const std::size_t unsavedBefore = unsaved_.size();
    const Values saved = wipeUnsaved_ ? Values{} : savedValues(fromCopy);
    const bool damaged = unsaved_.size() != unsavedBefore;
    std::vector<std::int32_t> values;
    // The result has one entry per requested key, in the caller's order, repeats included.
    for (const std::string& key : keys) {
        if (const auto found = unsaved_.find(key); found != unsaved_.end()) {
            values.push_back(found->second);
            continue;
        }
        const auto stored = saved.find(key);
        values.push_back(stored == saved.end() ? 0 : stored->second);
        if (fromCopy) {
            staleViews_[key] = values.back();
        } else {
            staleViews_.erase(key);
        }
    }
    if (damaged) {
        save();  // once mended, later starts read the value without a warning
    }
    return values;
}

SqliteSettingsStore::Values SqliteSettingsStore::savedValues(bool& fromCopy) {
    Values values;
    // Open, the file is read even after a lock was met: a reader waits for no writer.
    if (database_->isOpen() && readAllSaved(values)) {
        fromCopy = false;
        return values;
    }
    readSavedCopy();
    fromCopy = true;
    return savedCopy_;
}

bool SqliteSettingsStore::readAllSaved(Values& values) {
    // One statement is one read transaction: every row as of one commit.
    SqliteStatement& select = database_->connection().statement(kSelectAll);
    // Starting from the prepare result sends a statement that could not be prepared down the same
    // failure path as a step that ends in an error.
    int result = select.prepareResult();
    if (select.valid()) {
        while ((result = select.step()) == SQLITE_ROW) {
            const std::string key = select.text(0);
            values[key] = checkedValue(select, 1, key);
            if (!select.int32(1)) {
                // try_emplace leaves a value that is already waiting in place, so mending does not
                // overwrite a newer set().
                unsaved_.try_emplace(key, 0);
            }
        }
        select.reset();
    }
    if (result != SQLITE_DONE) {
        database_->failed(result, "read the settings");
        values.clear();
        return false;
    }
    return true;
}

void SqliteSettingsStore::keepProgress(std::string counter, std::vector<std::string> companions) {
    progress_ = Progress{std::move(counter), std::move(companions)};
}

// Compares the counter the caller works from with the one in the file, and only if that counter
// was read from the copy. Say the copy gave 5, the caller set 6 and the file holds 8: the pending
// counter and its companions are dropped together, so the next get() returns 8. With 6 or less in
// the file, the pending values stay and the stale mark goes. A pending wipe skips the check, as no
// saved progress is to survive it.
void SqliteSettingsStore::keepSavedProgress() {
    if (!progress_ || wipeUnsaved_ || !database_->isOpen()) {
        return;
    }
    const auto viewed = staleViews_.find(progress_->counter);
    if (viewed == staleViews_.end()) {
        return;
    }
    const auto pending = unsaved_.find(progress_->counter);
    const std::int32_t ours = pending != unsaved_.end() ? pending->second : viewed->second;
    const std::int32_t saved = savedValue(progress_->counter);
    // A failed read may have returned the copy's number, which says nothing about the newest
    // commit, so nothing is decided from it.
    if (!database_->isOpen()) {
        return;
    }
    if (saved <= ours) {
        // The copy was not behind on progress: what the caller has is the newest.
        staleViews_.erase(viewed);
        return;
    }
    // The counter's stale mark stays until the counter is read from the file, so a value set from
    // the old view before then is checked again by the next save().
    unsaved_.erase(progress_->counter);
    for (const std::string& companion : progress_->companions) {
        unsaved_.erase(companion);
    }
}

void SqliteSettingsStore::set(const std::string& key, std::int32_t value) {
    unsaved_[key] = value;
}

void SqliteSettingsStore::save() {
    const SqliteConnection::LockWaitLimit limit;
    database_->tryAgainAfterLock();
    // The second try runs only when failed() returns true for the first error. Pending values are
    // cleared only after the transaction reports success, so a failed try leaves them for later.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!database_->ensureOpen()) {
            readSavedCopy();
            break;
        }
        // Has to come before hasUnsaved() is asked: it may drop the last pending values, and then
        // no transaction is started.
        keepSavedProgress();
        const int result = hasUnsaved()
                               ? database_->connection().transaction(
                                     [this](SqliteConnection& c) { return writeUnsaved(c); })
                               : SQLITE_OK;
        if (result == SQLITE_OK) {
            unsaved_.clear();
            wipeUnsaved_ = false;
            lastSaveFailed_ = false;
            return;
        }
        if (!database_->failed(result, "save settings")) {
            break;
        }
    }
    lastSaveFailed_ = true;
}

void SqliteSettingsStore::deleteAll() {
    unsaved_.clear();
    wipeUnsaved_ = true;
}

bool SqliteSettingsStore::persistent() const {
    return database_->isOpen() && !lastSaveFailed_;
}

std::int32_t SqliteSettingsStore::savedValue(const std::string& key) {
    SqliteStatement& select = database_->connection().statement(kSelectValue);
    int result = select.prepareResult();
    std::int32_t value = 0;
    if (select.valid()) {
        select.bind(1, key);
        result = select.step();
        if (result == SQLITE_ROW) {
            value = checkedValue(select, 0, key);
        }
        // The query stopped on a row without being stepped to its end, so without the reset it
        // would keep its read transaction open.
        select.reset();
    }
    // SQLITE_DONE means the key has no row, a normal answer that gives 0. Other codes are
    // reported, and the value comes from a freshly read copy.
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        database_->failed(result, "read setting " + key);
        readSavedCopy();
        return copiedValue(key);
    }
    return value;
}

std::int32_t SqliteSettingsStore::checkedValue(SqliteStatement& select, int column,
                                               const std::string& key) {
    const std::optional<std::int32_t> value = select.int32(column);
    if (!value) {
        database_->damagedValue(key, select.describe(column), 0);
    }
    return value.value_or(0);
}

std::int32_t SqliteSettingsStore::copiedValue(const std::string& key) const {
    const auto copied = savedCopy_.find(key);
    return copied == savedCopy_.end() ? 0 : copied->second;
}

void SqliteSettingsStore::readSavedCopy() {
    // Cleared first, so when no copy can be opened keys read 0 rather than leftovers of an earlier
    // read. Damaged values become 0 in memory only; unlike in readAllSaved(), nothing is queued
    // for saving.
    savedCopy_.clear();
    const auto copy = database_->openReadOnlyCopy();
    if (!copy) {
        return;
    }
    SqliteStatement& select = copy->statement(kSelectAll);
    if (!select.valid()) {
        return;
    }
    while (select.step() == SQLITE_ROW) {
        const std::string key = select.text(0);
        savedCopy_[key] = checkedValue(select, 1, key);
    }
    select.reset();
}

int SqliteSettingsStore::writeUnsaved(SqliteConnection& connection) {
    // The wipe runs before the inserts, so values set after deleteAll() survive it. If it fails,
    // the loop below does not start.
    int result = wipeUnsaved_ ? connection.run(kDeleteAll) : SQLITE_OK;
    SqliteStatement& upsert = connection.statement(kUpsert);
    if (!upsert.valid()) {
        return upsert.prepareResult();
    }
    for (auto entry = unsaved_.begin(); result == SQLITE_OK && entry != unsaved_.end(); ++entry) {
        // SQLite refuses new bindings on a statement that was stepped and not yet reset.
        upsert.reset();
        upsert.bind(1, entry->first);
        upsert.bind(2, entry->second);
        const int stepped = upsert.step();
        // A finished insert answers SQLITE_DONE; it becomes SQLITE_OK, which this loop and save()
        // take as success.
        result = stepped == SQLITE_DONE ? SQLITE_OK : stepped;
    }
    upsert.reset();
    return result;
}

}  // namespace dw
