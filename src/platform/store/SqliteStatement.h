#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace dw {

// A prepared statement; values only ever reach SQL through bind().
class SqliteStatement {
public:
    // Leaves the statement empty (valid() false) when preparing fails; the caller reads the
    // connection's error.
    SqliteStatement(sqlite3* connection, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool valid() const { return statement_ != nullptr; }
    int prepareResult() const { return prepareResult_; }

    // Positions start at 1, as in SQL.
    void bind(int position, std::int64_t value);
    void bind(int position, std::string_view text);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    std::int64_t integer(int column) const;
    // True when the column holds an integer, rather than text, a real, a blob or null.
    bool isInteger(int column) const;
    std::string text(int column) const;
    // The column's value when it is an integer that fits 32 bits; none for text, a real, a
    // blob, NULL or a larger number, which reading it as a number would quietly convert.
    std::optional<std::int32_t> int32(int column) const;
    // What the column holds, for a message: NULL, a blob of 2 bytes, "text" (escaped, cut
    // short), 1.5, 4294967301.
    std::string describe(int column) const;
    // Ready to run again with new values.
    void reset();

private:
    sqlite3_stmt* statement_ = nullptr;
    int prepareResult_;
};

}  // namespace dw
