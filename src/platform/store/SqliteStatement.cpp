/*
 * Wraps one SQLite prepared statement for its whole life: prepared in the constructor, bound,
 * stepped, read column by column, reset for the next run and finalized in the destructor. The
 * column readers work on the row of the latest step() that returned SQLITE_ROW, so they must be
 * called before reset() or another step().
 */
#include "platform/store/SqliteStatement.h"

#include <sqlite3.h>

#include <cstdio>
#include <limits>

namespace dw {

// statement_ must stay declared before prepareResult_: the prepare call here fills it, and its
// nullptr initializer would otherwise run afterwards and lose the handle.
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
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text may go away before
    // step().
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
    // The text is fetched before its size because fetching may convert the value, and the byte
    // count must be that of the converted text.
    const auto* bytes = sqlite3_column_text(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), size) : std::string();
}

std::optional<std::int32_t> SqliteStatement::int32(int column) const {
    // The type is checked first, since SQLite would read text such as "12abc" as the number 12
    // without an error.
    if (!isInteger(column)) {
        return std::nullopt;
    }
    const std::int64_t number = integer(column);
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(number);
}

std::string SqliteStatement::describe(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_NULL:
            return "NULL";
        case SQLITE_BLOB:
            return "a blob of " + std::to_string(sqlite3_column_bytes(statement_, column)) +
                   " bytes";
        case SQLITE_INTEGER:
            return std::to_string(integer(column));
        case SQLITE_FLOAT: {
            char number[32];
            std::snprintf(number, sizeof number, "%g", sqlite3_column_double(statement_, column));
            return number;
        }
        default:
            break;
    }
    // Whatever wrote the file may have put anything in it: a message shows it cut short and
    // with its control characters spelled out, so it cannot reach the terminal as codes.
    constexpr std::size_t kShown = 80;
    const std::string whole = text(column);
    std::string shown = "\"";
    // The limit counts bytes of the original text, so an escape uses one of the 80 but prints up
    // to four characters: byte 0x1b appears as \x1b.
    for (std::size_t i = 0; i < whole.size() && i < kShown; ++i) {
        const auto c = static_cast<unsigned char>(whole[i]);
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, c == 0 ? "\\0" : "\\x%02x", c);
            shown += escaped;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown + (whole.size() > kShown ? "...\"" : "\"");
}

void SqliteStatement::reset() {
    if (statement_ == nullptr) {
        return;
    }
    sqlite3_reset(statement_);
    // sqlite3_reset() keeps the old bindings, so they are cleared separately; a position not bound
    // again is then NULL.
    sqlite3_clear_bindings(statement_);
}

}  // namespace dw
