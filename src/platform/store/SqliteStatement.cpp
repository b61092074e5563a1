/*
 * Owns one sqlite3_stmt from prepare to finalize. Values are bound first, then step() runs,
 * columns are read while it stands on a row, and reset() comes before the next binding.
 */
#include "platform/store/SqliteStatement.h"

#include <sqlite3.h>

namespace dw {

SqliteStatement::SqliteStatement(sqlite3* connection, std::string_view sql)
    : prepareResult_(sqlite3_prepare_v3(connection, sql.data(), static_cast<int>(sql.size()),
                                        SQLITE_PREPARE_PERSISTENT, &statement_, nullptr)) {
    if (prepareResult_ != SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::bind(int position, std::int64_t value) {
    sqlite3_bind_int64(statement_, position, value);
}

void SqliteStatement::bind(int position, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text need not outlive this
    // call.
    sqlite3_bind_text(statement_, position, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

int SqliteStatement::step() {
    return sqlite3_step(statement_);
}

std::int64_t SqliteStatement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

bool SqliteStatement::isInteger(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_INTEGER;
}

std::string SqliteStatement::text(int column) const {
    // The text is fetched before its size, because fetching may convert the value and change its
    // length.
    const auto* bytes = sqlite3_column_text(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), size) : std::string();
}

void SqliteStatement::reset() {
    if (statement_ == nullptr) {
        return;
    }
    sqlite3_reset(statement_);
    // sqlite3_reset keeps bound values; clearing them makes a forgotten parameter NULL instead of
    // a leftover.
    sqlite3_clear_bindings(statement_);
}

}  // namespace dw
