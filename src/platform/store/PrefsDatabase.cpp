#include "platform/store/PrefsDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <vector>

namespace dw {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.db";

constexpr std::string_view kTables[] = {
    "CREATE TABLE IF NOT EXISTS settings("
    "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
    // seq keeps the order events happened in; event_id names an event to the server.
    "CREATE TABLE IF NOT EXISTS analytics_queue("
    "seq INTEGER PRIMARY KEY, event_id INTEGER NOT NULL UNIQUE, status TEXT NOT NULL, "
    "name TEXT NOT NULL, time_ms INTEGER NOT NULL, sent INTEGER NOT NULL DEFAULT 0)",
};

// The columns each table of ours must have, in order; the first is its primary key.
struct TableShape {
    std::string_view table;
    std::vector<std::string_view> columns;
};
const TableShape kTableShapes[] = {
    {"settings", {"key", "value"}},
    {"analytics_queue", {"seq", "event_id", "status", "name", "time_ms", "sent"}},
};

// SQLite keeps a database's recent commits and locks in these files beside it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

bool isCorruption(int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool isLock(int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool isPresent(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

fs::path withSuffix(fs::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path freeCorruptName(const fs::path& file) {
    const fs::path first = withSuffix(file, ".corrupt-" + timestamp());
    fs::path candidate = first;
    for (int copy = 2; isPresent(candidate); ++copy) {
        candidate = withSuffix(first, "-" + std::to_string(copy));
    }
    return candidate;
}

// A new directory entry is only durable once its folder has been synced.
void syncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

std::string fileUri(const fs::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        const bool plain = std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri;
}

}  // namespace

PrefsDatabase::PrefsDatabase(std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)), file_(dataDir_ / kFileName) {}

PrefsDatabase::~PrefsDatabase() {
    for (const auto& [text, count] : warnings_) {
        if (count > 1) {
            std::fprintf(stderr, "driftwalk: warning: %s (%d times in all)\n", text.c_str(), count);
        }
    }
}

std::string PrefsDatabase::cause(int result, int systemError) {
    if (systemError == ENOSPC || systemError == EDQUOT || (result & 0xff) == SQLITE_FULL) {
        return "the disk is full";
    }
    if (systemError == EFBIG) {
        return "the file size limit is reached";
    }
    return sqlite3_errstr(result);
}

void PrefsDatabase::damagedValue(const std::string& key, const std::string& found,
                                 std::int32_t replacement) {
    warn("the saved \"" + key + "\" in " + file_.string() + " is " + found +
         ", not a 32-bit integer; reading it as " + std::to_string(replacement));
}

bool PrefsDatabase::ensureOpen() {
    if (connection_) {
        return true;
    }
    if (!createDataDir()) {
        return false;
    }
    const bool fileExisted = isPresent(file_);
    int result = SQLITE_OK;
    if (!openMovingCorruptFileAside(result)) {
        return false;
    }
    if (result != SQLITE_OK) {
        warn("cannot open " + file_.string() + " (" + cause(result, lastSystemError_) +
             "); keeping values in memory until it can be written");
        return false;
    }
    if (!fileExisted) {
        syncFolder(dataDir_);
    }
    return true;
}

bool PrefsDatabase::failed(int result, std::string_view what) {
    if (isCorruption(result)) {
        connection_.reset();
        return moveCorruptFileAside(sqlite3_errstr(result)) && ensureOpen();
    }
    warn("could not " + std::string(what) + " in " + file_.string() + " (" +
         cause(result, connection_ ? connection_->systemError() : 0) +
         "); keeping them in memory until the next try");
    if (!isLock(result)) {
        connection_.reset();
    }
    return false;
}

std::unique_ptr<SqliteConnection> PrefsDatabase::openReadOnlyCopy() const {
    // immutable: no locks and no companion files, which a read-only folder could not hold.
    auto copy = std::make_unique<SqliteConnection>(fileUri(file_) + "?immutable=1",
                                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    return copy->isOpen() ? std::move(copy) : nullptr;
}

void PrefsDatabase::warn(std::string text) {
    // A store that keeps failing would say the same on every save: once is enough.
    if (++warnings_[text] == 1) {
        std::fprintf(stderr, "driftwalk: warning: %s\n", text.c_str());
    }
    lastWarning_ = std::move(text);
}

bool PrefsDatabase::createDataDir() {
    std::error_code error;
    if (fs::is_directory(dataDir_, error)) {
        return true;
    }
    fs::create_directories(dataDir_, error);
    if (error) {
        warn("cannot create the data folder " + dataDir_.string() + " (" + error.message() +
             "); keeping values in memory until it can be written");
        return false;
    }
    syncFolder(dataDir_.parent_path());
    return true;
}

int PrefsDatabase::openForWriting() {
    auto connection = std::make_unique<SqliteConnection>(
        file_.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    int result = connection->openResult();
    if (result == SQLITE_OK && connection->readOnly()) {
        result = SQLITE_READONLY;
    }
    if (result == SQLITE_OK) {
        result = prepareFile(*connection);
    }
    if (result == SQLITE_OK) {
        connection_ = std::move(connection);
    } else {
        lastSystemError_ = connection->systemError();
    }
    return result;
}

bool PrefsDatabase::openMovingCorruptFileAside(int& result) {
    result = checkFile();
    if (!isCorruption(result)) {
        result = openForWriting();
    }
    if (isCorruption(result)) {
        const std::string reason = damageReason_.empty() ? sqlite3_errstr(result) : damageReason_;
        damageReason_.clear();
        if (!moveCorruptFileAside(reason)) {
            return false;
        }
        result = openForWriting();
    }
    return true;
}

int PrefsDatabase::checkFile() const {
    // SQLite gives a new -wal the mode of its database: made now, it would stay read-only
    // after the player has made prefs.db writable again.
    if (isPresent(file_) && ::access(file_.c_str(), W_OK) != 0) {
        return SQLITE_READONLY;
    }
    // Read-only on purpose: a connection that may write deletes a -wal it cannot make sense
    // of when it closes, and that file has to be moved aside with the rest.
    SqliteConnection reader(file_.string(), SQLITE_OPEN_READONLY);
    if (!reader.isOpen()) {
        return reader.openResult();
    }
    std::string answer;
    const int result = reader.firstText("PRAGMA quick_check", answer);
    return result == SQLITE_OK && answer != "ok" ? SQLITE_CORRUPT : result;
}

int PrefsDatabase::prepareFile(SqliteConnection& connection) {
    std::string answer;
    int result = connection.firstText("PRAGMA journal_mode=WAL", answer);
    if (result != SQLITE_OK) {
        return result;
    }
    // WAL with FULL syncs the log at every commit. Where WAL is refused (no shared memory),
    // the rollback journal needs EXTRA, which also syncs the folder after the journal goes.
    result =
        connection.run(answer == "wal" ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=EXTRA");
    for (const std::string_view table : kTables) {
        if (result == SQLITE_OK) {
            result = connection.run(table);
        }
    }
    return result == SQLITE_OK ? checkTables(connection) : result;
}

int PrefsDatabase::checkTables(SqliteConnection& connection) {
    // A table made by something else (another version, a hand) would fail every later save
    // with "SQL logic error"; such a file is set aside like a damaged one.
    for (const TableShape& shape : kTableShapes) {
        SqliteStatement& info =
            connection.statement("PRAGMA table_info(" + std::string(shape.table) + ")");
        if (!info.valid()) {
            return info.prepareResult();
        }
        std::vector<std::string> columns;
        bool keyed = false;
        int result = SQLITE_OK;
        while ((result = info.step()) == SQLITE_ROW) {
            keyed = keyed || (columns.empty() && info.integer(5) == 1);
            columns.push_back(info.text(1));
        }
        info.reset();
        if (result != SQLITE_DONE) {
            return result;
        }
        const bool same = keyed && std::equal(columns.begin(), columns.end(), shape.columns.begin(),
                                              shape.columns.end());
        if (!same) {
            damageReason_ = "its table " + std::string(shape.table) + " is not laid out as ours";
            return SQLITE_CORRUPT;
        }
    }
    return SQLITE_OK;
}

bool PrefsDatabase::moveCorruptFileAside(std::string_view reason) {
    const fs::path target = freeCorruptName(file_);
    std::error_code error;
    fs::rename(file_, target, error);
    if (error) {
        warn(file_.string() + " is not a readable database (" + std::string(reason) +
             ") and could not be moved aside (" + error.message() + "); keeping values in memory");
        return false;
    }
    std::string strays;
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = withSuffix(file_, suffix);
        if (isPresent(companion)) {
            fs::rename(companion, withSuffix(target, suffix), error);
            if (error) {
                strays += " " + companion.filename().string();
            }
        }
    }
    syncFolder(dataDir_);
    warn(file_.string() + " was not a readable database (" + std::string(reason) +
         "); moved it to " + target.filename().string() + " and started a fresh one" +
         (strays.empty() ? "" : "; could not move" + strays));
    return true;
}

}  // namespace dw
