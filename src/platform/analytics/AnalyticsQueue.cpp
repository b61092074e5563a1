/*
 * Keeps progression events and their sent marks in an SQLite table, with two in-memory lists in
 * front of it. New events and marks enter those lists first; flush() then writes both in one
 * transaction and empties them only once it succeeds. Listing flushes too, then joins the stored
 * rows with whatever is still in memory, so an event that could not be written still shows up.
 */
#include "platform/analytics/AnalyticsQueue.h"

#include <sqlite3.h>

#include <chrono>

namespace dw {

namespace {

constexpr std::string_view kInsert =
    "INSERT OR IGNORE INTO analytics_queue(event_id, status, name, time_ms, sent) "
    "VALUES(?1, ?2, ?3, ?4, ?5)";
constexpr std::string_view kMarkSent = "UPDATE analytics_queue SET sent = 1 WHERE event_id = ?1";
// readStored() reads columns by position, so both selects must keep this column order.
constexpr std::string_view kSelectPending =
    "SELECT event_id, status, name, time_ms, sent FROM analytics_queue WHERE sent = 0 ORDER BY seq";
constexpr std::string_view kSelectAll =
    "SELECT event_id, status, name, time_ms, sent FROM analytics_queue ORDER BY seq";

// SQLite integers are signed; the id's bits go through unchanged.
std::int64_t asColumn(std::uint64_t id) {
    return static_cast<std::int64_t>(id);
}

// Resets the statement even after a failure, so it can be bound again for the next row.
// SQLITE_DONE becomes SQLITE_OK, which is what the write loops and flush() test for.
int stepToDone(SqliteStatement& statement) {
    const int result = statement.step();
    statement.reset();
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

}  // namespace

std::int64_t AnalyticsQueue::systemTimeMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

AnalyticsQueue::AnalyticsQueue(std::shared_ptr<PrefsDatabase> database, Clock clock)
    : database_(std::move(database)), clock_(std::move(clock)), idSource_(std::random_device{}()) {
    database_->ensureOpen();
}

void AnalyticsQueue::progression(ProgressionStatus status, const std::string& name) {
    // The clock is read here, so an event stored much later still carries the time it happened.
    unstored_.push_back(AnalyticsEvent{idSource_(), status, name, clock_(), false});
    flush();
}

std::vector<AnalyticsEvent> AnalyticsQueue::pending() {
    return listed(false);
}

std::vector<AnalyticsEvent> AnalyticsQueue::all() {
    return listed(true);
}

void AnalyticsQueue::markSent(const std::vector<std::uint64_t>& ids) {
    // A set, so an id reported twice before a flush is written once.
    unrecordedSent_.insert(ids.begin(), ids.end());
    flush();
}

bool AnalyticsQueue::persistent() const {
    return database_->isOpen() && unstored_.empty() && unrecordedSent_.empty();
}

void AnalyticsQueue::flush() {
    // Behind a lock another process holds, events wait in memory rather than stall the game
    // again; the settings' next save tries the file once more.
    if ((unstored_.empty() && unrecordedSent_.empty()) || database_->lockMet()) {
        return;
    }
    const SqliteConnection::LockWaitLimit limit;
    // At most two tries: the second happens only if failed() returns true and the database opens
    // again. After that the lists stay as they are for a later call.
    for (int attempt = 0; attempt < 2 && database_->ensureOpen(); ++attempt) {
        const int result = database_->connection().transaction(
            [this](SqliteConnection& c) { return writeWaiting(c); });
        if (result == SQLITE_OK) {
            unstored_.clear();
            unrecordedSent_.clear();
            return;
        }
        if (!database_->failed(result, "queue analytics events")) {
            return;
        }
    }
}

int AnalyticsQueue::writeWaiting(SqliteConnection& connection) {
    SqliteStatement& insert = connection.statement(kInsert);
    SqliteStatement& markSent = connection.statement(kMarkSent);
    if (!insert.valid() || !markSent.valid()) {
        return insert.valid() ? markSent.prepareResult() : insert.prepareResult();
    }
    int result = SQLITE_OK;
    // Events go in before marks: a mark may belong to an event still in this batch, and its UPDATE
    // would match no row if it ran first, yet the mark would be dropped after the commit.
    for (auto event = unstored_.begin(); result == SQLITE_OK && event != unstored_.end(); ++event) {
        insert.bind(1, asColumn(event->id));
        insert.bind(2, progressionStatusName(event->status));
        insert.bind(3, event->name);
        insert.bind(4, event->timeMs);
        insert.bind(5, std::int64_t{event->sent ? 1 : 0});
        result = stepToDone(insert);
    }
    for (auto id = unrecordedSent_.begin(); result == SQLITE_OK && id != unrecordedSent_.end();
         ++id) {
        markSent.bind(1, asColumn(*id));
        result = stepToDone(markSent);
    }
    return result;
}

std::vector<AnalyticsEvent> AnalyticsQueue::listed(bool sentToo) {
    const SqliteConnection::LockWaitLimit limit;
    flush();
    std::vector<AnalyticsEvent> events;
    if (database_->ensureOpen()) {
        readStored(sentToo ? kSelectAll : kSelectPending, events);
    }
    // What is still in memory was queued after the stored rows, so appending it keeps the list
    // oldest first.
    events.insert(events.end(), unstored_.begin(), unstored_.end());
    std::erase_if(events, [&](AnalyticsEvent& event) {
        event.sent = event.sent || unrecordedSent_.contains(event.id);
        return event.sent && !sentToo;
    });
    return events;
}

void AnalyticsQueue::readStored(std::string_view select, std::vector<AnalyticsEvent>& events) {
    SqliteStatement& rows = database_->connection().statement(select);
    // Starting from the prepare result means a statement that failed to prepare skips the loop and
    // is reported below with its own code.
    int result = rows.prepareResult();
    while (rows.valid() && (result = rows.step()) == SQLITE_ROW) {
        const auto status = progressionStatusFromName(rows.text(1));
        // A row whose status word is unknown is left out of the list but stays in the table.
        if (status) {
            events.push_back(AnalyticsEvent{static_cast<std::uint64_t>(rows.integer(0)), *status,
                                            rows.text(2), rows.integer(3), rows.integer(4) != 0});
        }
    }
    rows.reset();
    if (result != SQLITE_DONE) {
        database_->failed(result, "read analytics events");
    }
}

}  // namespace dw
