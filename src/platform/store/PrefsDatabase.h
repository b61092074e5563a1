#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/SqliteConnection.h"

namespace dw {

// The file prefs.db in the data folder, shared by the saved settings and the analytics queue.
// It never deletes what a player saved: a file that is not a readable database is renamed, and
// when the storage cannot be written at all, the callers keep their values in memory and try
// again later through ensureOpen().
class PrefsDatabase {
public:
    explicit PrefsDatabase(std::filesystem::path dataDir);
    // Says how often each warning came, for those that came more than once.
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    const std::filesystem::path& file() const { return file_; }
    bool isOpen() const { return connection_ != nullptr; }
    // Only while isOpen().
    SqliteConnection& connection() { return *connection_; }

    // Opens prefs.db for writing when it is not open yet: creates the folder, moves a corrupt
    // file aside and lays out the tables. False, with a warning, while that cannot be done.
    bool ensureOpen();
    // To be called when a statement failed with `result` while doing `what` ("save settings").
    // Warns, and lets the connection go unless another process merely holds a lock, so the
    // next ensureOpen() starts afresh. True when a corrupt file was moved aside and a fresh one
    // is open, so the write is worth one more try.
    bool failed(int result, std::string_view what);
    // prefs.db opened read-only and without locks, to read what is saved while the file cannot
    // be written; null when even that fails. Changes still waiting in a -wal file are not seen.
    std::unique_ptr<SqliteConnection> openReadOnlyCopy() const;

    // The last problem met, printed to stderr as one line the first time it comes; empty when
    // there was none.
    const std::string& lastWarning() const { return lastWarning_; }
    // A saved value that is not a 32-bit integer: warned about once, read as `replacement`.
    void damagedValue(const std::string& key, const std::string& found, std::int32_t replacement);

private:
    void warn(std::string text);
    // What went wrong in words a player knows: a full disk rather than "disk I/O error".
    static std::string cause(int result, int systemError);
    bool createDataDir();
    // False only when a corrupt file could not be moved aside, which warns by itself;
    // otherwise `result` says how opening went.
    bool openMovingCorruptFileAside(int& result);
    int checkFile() const;
    int openForWriting();
    int prepareFile(SqliteConnection& connection);
    // SQLITE_CORRUPT, with the reason kept, when a table of ours has other columns.
    int checkTables(SqliteConnection& connection);
    bool moveCorruptFileAside(std::string_view reason);

    std::filesystem::path dataDir_;
    std::filesystem::path file_;
    std::unique_ptr<SqliteConnection> connection_;
    std::string lastWarning_;
    // How often each warning came; each is printed only the first time.
    std::map<std::string, int> warnings_;
    std::string damageReason_;
    int lastSystemError_ = 0;
};

}  // namespace dw
