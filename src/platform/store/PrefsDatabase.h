#pragma once

#include <filesystem>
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

    // The last problem met, also printed to stderr as one line; empty when there was none.
    const std::string& lastWarning() const { return lastWarning_; }

private:
    void warn(std::string text);
    bool createDataDir();
    // False only when a corrupt file could not be moved aside, which warns by itself;
    // otherwise `result` says how opening went.
    bool openMovingCorruptFileAside(int& result);
    int checkFile() const;
    int openForWriting();
    int prepareFile(SqliteConnection& connection);
    bool moveCorruptFileAside(std::string_view reason);

    std::filesystem::path dataDir_;
    std::filesystem::path file_;
    std::unique_ptr<SqliteConnection> connection_;
    std::string lastWarning_;
};

}  // namespace dw
