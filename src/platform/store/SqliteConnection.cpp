/*
 * Runs SQL on one SQLite handle through a cache of prepared statements keyed by their text, and
 * bounds how long a locked database may hold up the calling thread. run() and firstText() both go
 * through statement(), step once and reset; transaction() builds on run(). The busy handler set in
 * the constructor reads thread-local state, so one LockWaitLimit covers every connection used on
 * its thread.
 */
#include "platform/store/SqliteConnection.h"

#include <sqlite3.h>

#include <optional>
#include <thread>

namespace dw {

namespace {

using Clock = std::chrono::steady_clock;

// The end of the outermost LockWaitLimit alive on this thread.
thread_local std::optional<Clock::time_point> lockWaitEnd;
// Where the wait of a statement with no limit began.
thread_local Clock::time_point unlimitedWaitStart;

// SQLite calls this while another connection holds the lock it needs; `tries` is 0 at the
// first call of each wait. Non-zero: try again.
int waitForLock(void*, int tries) {
    const Clock::time_point now = Clock::now();
    if (tries == 0) {
        unlimitedWaitStart = now;
    }
    const Clock::time_point end =
        lockWaitEnd ? *lockWaitEnd : unlimitedWaitStart + SqliteConnection::kLockWait;
    if (now >= end) {
        return 0;
    }
    // Sleeps no further than the end: with 1 ms left it sleeps 1 ms, not 2.
    std::this_thread::sleep_for(std::min<Clock::duration>(std::chrono::milliseconds(2), end - now));
    return 1;
}

}  // namespace

SqliteConnection::LockWaitLimit::LockWaitLimit(std::chrono::milliseconds longest) {
    // A nested limit leaves outermost_ false, so its destructor does not clear the end that the
    // outer one still relies on.
    if (!lockWaitEnd) {
        lockWaitEnd = Clock::now() + longest;
        outermost_ = true;
    }
}

SqliteConnection::LockWaitLimit::~LockWaitLimit() {
    if (outermost_) {
        lockWaitEnd.reset();
    }
}

// database_ is declared before openResult_, so it is set to null before sqlite3_open_v2 fills it;
// the other order would wipe the handle.
SqliteConnection::SqliteConnection(const std::string& filename, int flags)
    : openResult_(sqlite3_open_v2(filename.c_str(), &database_, flags, nullptr)) {
    if (isOpen()) {
        sqlite3_extended_result_codes(database_, 1);
        sqlite3_busy_handler(database_, waitForLock, nullptr);
    }
}

SqliteConnection::~SqliteConnection() {
    // sqlite3_close refuses while prepared statements remain, and members are destroyed only after
    // this body, so the cache is emptied first.
    statements_.clear();
    sqlite3_close(database_);
}

bool SqliteConnection::readOnly() const {
    return sqlite3_db_readonly(database_, "main") == 1;
}

int SqliteConnection::systemError() const {
    return database_ ? sqlite3_system_errno(database_) : 0;
}

std::string SqliteConnection::errorMessage() const {
    return database_ ? sqlite3_errmsg(database_) : sqlite3_errstr(openResult_);
}

SqliteStatement& SqliteConnection::statement(std::string_view sql) {
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        found = statements_.emplace(std::string(sql), nullptr).first;
    }
    // A statement that failed to prepare (the file was locked, say) is tried again next time.
    if (!found->second || !found->second->valid()) {
        found->second = std::make_unique<SqliteStatement>(database_, sql);
    }
    // The same text gives the same object, so asking again while stepping through its rows starts
    // them over.
    found->second->reset();
    return *found->second;
}

int SqliteConnection::run(std::string_view sql) {
    SqliteStatement& prepared = statement(sql);
    if (!prepared.valid()) {
        return prepared.prepareResult();
    }
    const int result = prepared.step();
    prepared.reset();
    return result == SQLITE_DONE || result == SQLITE_ROW ? SQLITE_OK : result;
}

int SqliteConnection::firstText(std::string_view sql, std::string& text) {
    SqliteStatement& prepared = statement(sql);
    if (!prepared.valid()) {
        return prepared.prepareResult();
    }
    int result = prepared.step();
    if (result == SQLITE_ROW) {
        text = prepared.text(0);
        result = SQLITE_OK;
    }
    prepared.reset();
    // No row still counts as success and leaves `text` untouched.
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

int SqliteConnection::changes() const {
    return sqlite3_changes(database_);
}

int SqliteConnection::transaction(const std::function<int(SqliteConnection&)>& body) {
    // IMMEDIATE takes the write lock up front, so waiting for another writer happens before `body`
    // has done anything.
    int result = run("BEGIN IMMEDIATE");
    if (result == SQLITE_OK) {
        result = body(*this);
    }
    if (result == SQLITE_OK) {
        result = run("COMMIT");
    }
    // Autocommit is 0 only while a transaction is open: a failed BEGIN, or an error after which
    // SQLite rolled back by itself, leaves nothing to undo.
    if (result != SQLITE_OK && sqlite3_get_autocommit(database_) == 0) {
        run("ROLLBACK");
    }
    return result;
}

}  // namespace dw
