/*
 * Owns one sqlite3 handle and a cache of prepared statements keyed by their SQL text. run() and
 * firstText() take a statement from that cache, step it once and reset it, and transaction()
 * brackets its body with run(). Failures travel back as SQLite result codes, so the caller decides
 * what to do about them.
 */
#include "platform/store/SqliteConnection.h"

#include <sqlite3.h>

namespace dw {

namespace {

// Long enough to ride out a checkpoint by another process, short enough not to stall a frame
// for long when the file stays locked.
constexpr int kBusyTimeoutMs = 100;

}  // namespace

SqliteConnection::SqliteConnection(const std::string& filename, int flags)
    : openResult_(sqlite3_open_v2(filename.c_str(), &database_, flags, nullptr)) {
    if (isOpen()) {
        sqlite3_extended_result_codes(database_, 1);
        sqlite3_busy_timeout(database_, kBusyTimeoutMs);
    }
}

SqliteConnection::~SqliteConnection() {
    // Statements go first: sqlite3_close refuses with SQLITE_BUSY while a prepared statement is
    // still alive, and the handle would leak.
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
    // The same SQL gives the same object, so asking for it again restarts a statement that is
    // still being stepped.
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
    // A query without rows counts as success and leaves `text` as it was.
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

int SqliteConnection::changes() const {
    return sqlite3_changes(database_);
}

int SqliteConnection::transaction(const std::function<int(SqliteConnection&)>& body) {
    int result = run("BEGIN IMMEDIATE");
    if (result == SQLITE_OK) {
        result = body(*this);
    }
    if (result == SQLITE_OK) {
        result = run("COMMIT");
    }
    // Autocommit is still on when BEGIN failed, or when SQLite already rolled back by itself, as
    // it may on a full disk; ROLLBACK would then be an error. `result` keeps the first failure.
    if (result != SQLITE_OK && sqlite3_get_autocommit(database_) == 0) {
        run("ROLLBACK");
    }
    return result;
}

}  // namespace dw
