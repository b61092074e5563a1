#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/SqliteStatement.h"

struct sqlite3;

namespace dw {

// One open SQLite database. Statements are prepared on first use and kept until it closes.
class SqliteConnection {
public:
    // `flags` are SQLite's open flags; check isOpen() afterwards.
    SqliteConnection(const std::string& filename, int flags);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    bool isOpen() const { return openResult_ == 0; }
    int openResult() const { return openResult_; }
    bool readOnly() const;
    std::string errorMessage() const;
    // The operating system's errno behind the last failure (ENOSPC for a full disk), or 0.
    int systemError() const;

    // The cached statement for `sql`, reset and ready for binding; check valid() on it.
    SqliteStatement& statement(std::string_view sql);
    // Runs a statement that takes no values and returns no rows; an SQLite result code.
    int run(std::string_view sql);
    // The first column of the first row, for pragmas that answer with a word.
    int firstText(std::string_view sql, std::string& text);
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;
    // BEGIN IMMEDIATE, `body`, COMMIT; rolls back and returns the failure when any step fails.
    int transaction(const std::function<int(SqliteConnection&)>& body);

    // While one is alive on this thread, every statement of every connection together waits
    // at most `longest` for another process's lock, then fails with SQLITE_BUSY: a save or a
    // start made of several statements stalls the game no longer than that. Nested ones keep
    // the outermost's end. Without one, each wait lasts up to kLockWait.
    class LockWaitLimit {
    public:
        explicit LockWaitLimit(std::chrono::milliseconds longest = kLockWait);
        ~LockWaitLimit();
        LockWaitLimit(const LockWaitLimit&) = delete;
        LockWaitLimit& operator=(const LockWaitLimit&) = delete;

    private:
        bool outermost_ = false;
    };
    // Long enough to ride out a checkpoint by another process, short enough not to stall a
    // frame for long when the file stays locked.
    static constexpr std::chrono::milliseconds kLockWait{100};

private:
    sqlite3* database_ = nullptr;
    int openResult_;
    std::map<std::string, std::unique_ptr<SqliteStatement>, std::less<>> statements_;
};

}  // namespace dw
