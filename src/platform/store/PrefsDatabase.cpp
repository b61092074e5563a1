#include "platform/store/PrefsDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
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

constexpr std::string_view kUpsertSetting =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

bool hasColumns(const std::vector<std::string>& columns,
                std::initializer_list<std::string_view> wanted) {
    return std::all_of(wanted.begin(), wanted.end(), [&](std::string_view name) {
        return std::find(columns.begin(), columns.end(), name) != columns.end();
    });
}

bool hasTable(SqliteConnection& connection, const std::string& name) {
    SqliteStatement& found =
        connection.statement("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1");
    if (!found.valid()) {
        return false;
    }
    found.bind(1, name);
    const bool there = found.step() == SQLITE_ROW;
    found.reset();
    return there;
}

// The table's columns in order, and whether the first is its primary key.
int tableColumns(SqliteConnection& connection, std::string_view table,
                 std::vector<std::string>& columns, bool& keyed) {
    SqliteStatement& info = connection.statement("PRAGMA table_info(" + std::string(table) + ")");
    if (!info.valid()) {
        return info.prepareResult();
    }
    int result = SQLITE_OK;
    while ((result = info.step()) == SQLITE_ROW) {
        keyed = keyed || (columns.empty() && info.integer(5) == 1);
        columns.push_back(info.text(1));
    }
    info.reset();
    return result == SQLITE_DONE ? SQLITE_OK : result;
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
    // The file is closed before the folder is let go: the next game finds it finished with.
    connection_.reset();
    if (folderLock_ >= 0) {
        ::close(folderLock_);
    }
}

PrefsDatabase::FolderClaim PrefsDatabase::claim() {
    if (folderLock_ >= 0 || lockless_) {
        return FolderClaim::Ours;
    }
    if (!createDataDir()) {
        return FolderClaim::Unclaimable;
    }
    // A lock on the folder rather than on prefs.db: it holds while the file is moved aside
    // or made again, and SQLite's own locks on the file stay as they are.
    const int folder = ::open(dataDir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        lockless_ = true;
        return FolderClaim::Ours;
    }
    if (::flock(folder, LOCK_EX | LOCK_NB) == 0) {
        folderLock_ = folder;
        return FolderClaim::Ours;
    }
    const int error = errno;
    ::close(folder);
    if (error == EWOULDBLOCK) {
        return FolderClaim::HeldByAnotherGame;
    }
    lockless_ = true;
    return FolderClaim::Ours;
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
    if (lockMet_) {
        return false;
    }
    const SqliteConnection::LockWaitLimit limit;
    switch (claim()) {
        case FolderClaim::Ours:
            break;
        case FolderClaim::HeldByAnotherGame:
            warn("another game is saving in " + dataDir_.string() +
                 "; keeping values in memory until it ends");
            return false;
        case FolderClaim::Unclaimable:
            return false;
    }
    const bool fileExisted = isPresent(file_);
    int result = SQLITE_OK;
    if (!openMovingCorruptFileAside(result)) {
        return false;
    }
    if (result != SQLITE_OK) {
        lockMet_ = isLock(result);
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
    lockMet_ = isLock(result);
    if (!lockMet_) {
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
        warn("cannot create the data folder " + dataDir_.string() + " (" + whyNoDataDir(error) +
             "); keeping values in memory until it can be written");
        return false;
    }
    syncFolder(dataDir_.parent_path());
    return true;
}

std::string PrefsDatabase::whyNoDataDir(const std::error_code& error) const {
    std::error_code ignored;
    const fs::file_status status = fs::symlink_status(dataDir_, ignored);
    if (fs::is_symlink(status)) {
        return "it is a link to " + fs::read_symlink(dataDir_, ignored).string() +
               ", which does not exist";
    }
    if (fs::exists(status)) {
        return "it is a file, not a folder";
    }
    return error.message();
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
        if (!moveCorruptFileAside(sqlite3_errstr(result))) {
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
    // with "SQL logic error"; it is rebuilt in our layout with what it holds.
    struct Foreign {
        std::string_view table;
        std::vector<std::string> columns;
    };
    std::vector<Foreign> foreign;
    for (const TableShape& shape : kTableShapes) {
        std::vector<std::string> columns;
        bool keyed = false;
        const int result = tableColumns(connection, shape.table, columns, keyed);
        if (result != SQLITE_OK) {
            return result;
        }
        const bool same = keyed && std::equal(columns.begin(), columns.end(), shape.columns.begin(),
                                              shape.columns.end());
        if (!same) {
            foreign.push_back({shape.table, std::move(columns)});
        }
    }
    if (foreign.empty()) {
        return SQLITE_OK;
    }
    // One transaction: a kill halfway leaves the old tables as they were, to be rebuilt at
    // the next start.
    return connection.transaction([&](SqliteConnection& c) {
        int result = SQLITE_OK;
        for (auto each = foreign.begin(); result == SQLITE_OK && each != foreign.end(); ++each) {
            result = relayTable(c, each->table, each->columns);
        }
        return result;
    });
}

int PrefsDatabase::relayTable(SqliteConnection& connection, std::string_view table,
                              const std::vector<std::string>& columns) {
    // The old table stays in the file under another name, with whatever we cannot read.
    std::string old;
    for (int copy = 1; old.empty() || hasTable(connection, old); ++copy) {
        old = std::string(table) + "_before_repair" + (copy > 1 ? "_" + std::to_string(copy) : "");
    }
    int result = connection.run("ALTER TABLE " + std::string(table) + " RENAME TO " + old);
    for (const std::string_view create : kTables) {
        if (result == SQLITE_OK && create.find(" " + std::string(table) + "(") != create.npos) {
            result = connection.run(create);
        }
    }
    int kept = 0;
    if (result == SQLITE_OK) {
        result = table == "settings" ? relaySettings(connection, old, columns, kept)
                                     : relayQueue(connection, old, columns, kept);
    }
    if (result == SQLITE_OK) {
        warn("the table " + std::string(table) + " in " + file_.string() +
             " was not laid out as ours; rebuilt it in place with its " + std::to_string(kept) +
             (table == "settings" ? " values" : " events") + " (the old one is kept as " + old +
             ")");
    }
    return result;
}

int PrefsDatabase::relaySettings(SqliteConnection& connection, const std::string& old,
                                 const std::vector<std::string>& columns, int& kept) {
    if (!hasColumns(columns, {"key", "value"})) {
        return SQLITE_OK;  // nothing in it reads as a setting
    }
    // By rowid where there is one, so of two rows with one key the later wins.
    SqliteStatement* rows =
        &connection.statement("SELECT key, value FROM " + old + " ORDER BY rowid");
    if (!rows->valid()) {
        rows = &connection.statement("SELECT key, value FROM " + old);
    }
    SqliteStatement& upsert = connection.statement(kUpsertSetting);
    if (!rows->valid() || !upsert.valid()) {
        return rows->valid() ? upsert.prepareResult() : rows->prepareResult();
    }
    int result = SQLITE_OK;
    while (result == SQLITE_OK && rows->step() == SQLITE_ROW) {
        if (rows->describe(0) == "NULL") {
            continue;
        }
        const std::string key = rows->text(0);
        const std::optional<std::int32_t> value = rows->int32(1);
        if (!value) {
            damagedValue(key, rows->describe(1), 0);
        }
        upsert.bind(1, key);
        upsert.bind(2, std::int64_t{value.value_or(0)});
        const int stepped = upsert.step();
        upsert.reset();
        result = stepped == SQLITE_DONE ? SQLITE_OK : stepped;
        kept += result == SQLITE_OK ? 1 : 0;
    }
    rows->reset();
    return result;
}

int PrefsDatabase::relayQueue(SqliteConnection& connection, const std::string& old,
                              const std::vector<std::string>& columns, int& kept) {
    if (!hasColumns(columns, {"status", "name"})) {
        return SQLITE_OK;  // no row in it says what happened
    }
    auto column = [&](const char* name, const char* otherwise) {
        return hasColumns(columns, {name})
                   ? "COALESCE(" + std::string(name) + ", " + otherwise + ")"
                   : std::string(otherwise);
    };
    const bool ordered = hasColumns(columns, {"seq"});
    const std::string copy =
        "INSERT OR IGNORE INTO analytics_queue(event_id, status, name, time_ms, sent) SELECT " +
        column("event_id", "random()") + ", CAST(status AS TEXT), CAST(name AS TEXT), " +
        column("time_ms", "0") + ", " + column("sent", "0") + " FROM " + old +
        " WHERE status IS NOT NULL AND name IS NOT NULL" + (ordered ? " ORDER BY seq" : "");
    const int result = connection.run(copy);
    kept = result == SQLITE_OK ? connection.changes() : 0;
    return result;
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
