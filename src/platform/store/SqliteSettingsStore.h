#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/PrefsDatabase.h"
#include "platform/store/SettingsStore.h"

namespace dw {

// Settings kept in prefs.db. set() and deleteAll() wait in memory until save() writes them all
// in one durable transaction; whatever save() could not write stays in memory, readable through
// get(), and goes out with the next save() once the storage works again. No read or save waits
// longer than SqliteConnection::kLockWait for another process's lock.
class SqliteSettingsStore final : public SettingsStore {
public:
    explicit SqliteSettingsStore(const std::filesystem::path& dataDir);
    // Shares prefs.db, for instance with the analytics queue.
    explicit SqliteSettingsStore(std::shared_ptr<PrefsDatabase> database);
    // Saves what is still unsaved, so a normal quit loses nothing.
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    std::int32_t get(const std::string& key) override;
    // One read of the file. A saved value that is not a 32-bit integer reads as 0, as an
    // absent one does, with one warning, and 0 is saved in its place.
    std::vector<std::int32_t> getTogether(const std::vector<std::string>& keys) override;
    void set(const std::string& key, std::int32_t value) override;
    void save() override;
    void deleteAll() override;

    // True while prefs.db is open and the last save() reached it.
    bool persistent() const;
    // Whether `key` has a value set that is not in prefs.db yet.
    bool unsaved(const std::string& key) const { return wipeUnsaved_ || unsaved_.contains(key); }

    // Progress that must never go backward: `counter` only grows, and `companions` (such as
    // the level it leads to, which may wrap round) belong to it. While prefs.db cannot be
    // opened, values are read from a copy of the file that may miss its newest commits; a
    // caller whose counter came from that copy and is behind what the real file holds once it
    // opens again gets the saved progress back instead of writing its older one over it.
    void keepProgress(std::string counter, std::vector<std::string> companions);
    const std::string& lastWarning() const { return database_->lastWarning(); }
    const std::shared_ptr<PrefsDatabase>& database() const { return database_; }

private:
    using Values = std::map<std::string, std::int32_t, std::less<>>;

    std::int32_t savedValue(const std::string& key);
    // Every value in prefs.db, or in its copy while it cannot be opened (`fromCopy`); values
    // that do not read as 32-bit integers are 0 and queued to be saved as such.
    Values savedValues(bool& fromCopy);
    bool readAllSaved(Values& values);
    // The stored 32-bit value in `column`; a text, a real or a too large number is damaged
    // and reads as 0, with one warning.
    std::int32_t checkedValue(SqliteStatement& select, int column, const std::string& key);
    // Drops pending progress that is older than what prefs.db holds (see keepProgress).
    void keepSavedProgress();
    std::int32_t copiedValue(const std::string& key) const;
    void readSavedCopy();
    bool hasUnsaved() const { return wipeUnsaved_ || !unsaved_.empty(); }
    int writeUnsaved(SqliteConnection& connection);

    std::shared_ptr<PrefsDatabase> database_;
    Values unsaved_;
    bool wipeUnsaved_ = false;
    bool lastSaveFailed_ = false;
    // What prefs.db held when it could be read but not opened for writing.
    Values savedCopy_;
    struct Progress {
        std::string counter;
        std::vector<std::string> companions;
    };
    std::optional<Progress> progress_;
    // Values handed out from savedCopy_, by key, until the key is read from prefs.db itself.
    Values staleViews_;
};

}  // namespace dw
