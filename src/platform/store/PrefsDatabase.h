#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/store/SqliteConnection.h"

namespace dw {

// The file prefs.db in the data folder, shared by the saved settings and the analytics queue.
// It never deletes what a player saved: a file that is not a readable database is renamed, a
// table of another layout is rebuilt in place with every value it holds, and when the storage
// cannot be written at all, the callers keep their values in memory and try again later
// through ensureOpen(). Only one game at a time writes in a data folder: the first claims it
// for as long as it runs.
class PrefsDatabase {
public:
    enum class FolderClaim {
        Ours,               // this game saves here; no other can until it ends
        HeldByAnotherGame,  // another running game saves here
        Unclaimable,        // the folder cannot be made or opened; nothing is saved anyway
    };

    explicit PrefsDatabase(std::filesystem::path dataDir);
    // Says how often each warning came, for those that came more than once.
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    const std::filesystem::path& file() const { return file_; }
    bool isOpen() const { return connection_ != nullptr; }
    // Only while isOpen().
    SqliteConnection& connection() { return *connection_; }

    // Claims the data folder, creating it if need be; asked again after anything but Ours.
    FolderClaim claim();
    // Opens prefs.db for writing when it is not open yet: claims the folder, moves a corrupt
    // file aside and lays out the tables. False, with a warning, while that cannot be done,
    // and without trying while a lock met since the last tryAgainAfterLock() may still hold.
    bool ensureOpen();
    // True when another process held a lock on prefs.db at the last try: callers other than
    // the saves of settings then keep their changes in memory rather than wait for it again.
    bool lockMet() const { return lockMet_; }
    // The next statements may wait for a lock once more (the settings' next save).
    void tryAgainAfterLock() { lockMet_ = false; }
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
    // Why the data folder cannot be made, in a player's words.
    std::string whyNoDataDir(const std::error_code& error) const;
    int checkFile() const;
    int openForWriting();
    int prepareFile(SqliteConnection& connection);
    // Rebuilds in place, in one transaction, each table of ours laid out otherwise, keeping
    // every value and event it holds.
    int checkTables(SqliteConnection& connection);
    int relayTable(SqliteConnection& connection, std::string_view table,
                   const std::vector<std::string>& columns);
    // Copy into our table what the old one at `old` holds; `kept` counts it.
    int relaySettings(SqliteConnection& connection, const std::string& old,
                      const std::vector<std::string>& columns, int& kept);
    int relayQueue(SqliteConnection& connection, const std::string& old,
                   const std::vector<std::string>& columns, int& kept);
    bool moveCorruptFileAside(std::string_view reason);

    std::filesystem::path dataDir_;
    std::filesystem::path file_;
    std::unique_ptr<SqliteConnection> connection_;
    std::string lastWarning_;
    // How often each warning came; each is printed only the first time.
    std::map<std::string, int> warnings_;
    int lastSystemError_ = 0;
    bool lockMet_ = false;
    // The data folder, opened and locked while this game saves there; -1 while not claimed.
    int folderLock_ = -1;
    // The folder's file system cannot lock: nothing can keep another game out.
    bool lockless_ = false;
};

}  // namespace dw
