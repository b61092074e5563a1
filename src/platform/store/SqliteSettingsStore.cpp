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
    if (!database_->ensureOpen()) {
        readSavedCopy();
    }
}

SqliteSettingsStore::~SqliteSettingsStore() {
    if (hasUnsaved()) {
        save();
    }
}

std::int32_t SqliteSettingsStore::get(const std::string& key) {
    if (const auto found = unsaved_.find(key); found != unsaved_.end()) {
        return found->second;
    }
    if (wipeUnsaved_) {
        return 0;
    }
    if (database_->isOpen()) {
        return savedValue(key);
    }
    return copiedValue(key);
}

void SqliteSettingsStore::set(const std::string& key, std::int32_t value) {
    unsaved_[key] = value;
}

void SqliteSettingsStore::save() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!database_->ensureOpen()) {
            readSavedCopy();
            break;
        }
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
            value = static_cast<std::int32_t>(select.integer(0));
        }
        select.reset();
    }
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        database_->failed(result, "read setting " + key);
        readSavedCopy();
        return copiedValue(key);
    }
    return value;
}

std::int32_t SqliteSettingsStore::copiedValue(const std::string& key) const {
    const auto copied = savedCopy_.find(key);
    return copied == savedCopy_.end() ? 0 : copied->second;
}

void SqliteSettingsStore::readSavedCopy() {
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
        savedCopy_[select.text(0)] = static_cast<std::int32_t>(select.integer(1));
    }
    select.reset();
}

int SqliteSettingsStore::writeUnsaved(SqliteConnection& connection) {
    int result = wipeUnsaved_ ? connection.run(kDeleteAll) : SQLITE_OK;
    SqliteStatement& upsert = connection.statement(kUpsert);
    if (!upsert.valid()) {
        return upsert.prepareResult();
    }
    for (auto entry = unsaved_.begin(); result == SQLITE_OK && entry != unsaved_.end(); ++entry) {
        upsert.reset();
        upsert.bind(1, entry->first);
        upsert.bind(2, entry->second);
        const int stepped = upsert.step();
        result = stepped == SQLITE_DONE ? SQLITE_OK : stepped;
    }
    upsert.reset();
    return result;
}

}  // namespace dw
