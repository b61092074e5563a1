/*
 * Exercises an analytics queue against a real preferences database in a temporary folder. Events
 * go in through progression(), come back from pending() and all(), and leave the pending list
 * through markSent(). A stepping clock gives a queue's successive events times one second apart,
 * so whole event lists can be compared once their ids are zeroed. Tests about storage close the
 * queue and open another on the same folder, which shows what reached the disk.
 */
#include "platform/analytics/AnalyticsQueue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/store/SqliteSettingsStore.h"
#include "support/TempDataDir.h"

namespace dw {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the event
// type's own namespace and outside the unnamed one below; otherwise failures would print raw
// bytes.
void PrintTo(const AnalyticsEvent& event, std::ostream* out) {
    *out << progressionStatusName(event.status) << " " << event.name << " at " << event.timeMs
         << (event.sent ? " sent" : "") << " (id " << event.id << ")";
}

namespace {

using test_support::TempDataDir;
using Status = ProgressionStatus;

struct StatusName {
    ProgressionStatus status;
    const char* name;
};

class AnalyticsStatusNameTest : public ::testing::TestWithParam<StatusName> {};

TEST_P(AnalyticsStatusNameTest, NamesAndParsesBack) {
    EXPECT_STREQ(progressionStatusName(GetParam().status), GetParam().name);
    EXPECT_EQ(progressionStatusFromName(GetParam().name), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Statuses, AnalyticsStatusNameTest,
                         ::testing::Values(StatusName{.status = Status::Start, .name = "start"},
                                           StatusName{.status = Status::Complete,
                                                      .name = "complete"},
                                           StatusName{.status = Status::Fail, .name = "fail"}));

TEST(AnalyticsStatusWordTest, OtherWordsAreNoStatus) {
    // Parsing is exact: a capital, a trailing space or a longer word that begins with a valid name
    // gives nullopt.
    for (const char* word : {"", "Start", "started", "fail ", "completed"}) {
        EXPECT_EQ(progressionStatusFromName(word), std::nullopt) << word;
    }
}

// Past 2^31 milliseconds, so a time squeezed through 32 bits shows.
constexpr std::int64_t kFirstTimeMs = 1'766'467'200'123;

// Starts one step early because the lambda adds before it returns: the first call gives
// kFirstTimeMs, the second kFirstTimeMs + 1000.
AnalyticsQueue::Clock steppingClock() {
    return [now = kFirstTimeMs - 1000]() mutable { return now += 1000; };
}

// The id stays 0 to match what withoutIds() leaves; second 3, for instance, means kFirstTimeMs +
// 3000.
AnalyticsEvent event(Status status, const char* name, int second, bool sent = false) {
    return AnalyticsEvent{0, status, name, kFirstTimeMs + second * 1000, sent};
}

// Works on a copy, so the caller's events keep the ids that markSent() needs.
std::vector<AnalyticsEvent> withoutIds(std::vector<AnalyticsEvent> events) {
    for (auto& queued : events) {
        queued.id = 0;
    }
    return events;
}

// Must stay in step with kTwoLevels: these five calls read the clock at seconds 0 to 4.
void playTwoLevels(Analytics& analytics) {
    analytics.progression(Status::Start, "Level_1");
    analytics.progression(Status::Fail, "Level_1");
    analytics.progression(Status::Start, "Level_1");
    analytics.progression(Status::Complete, "Level_1");
    analytics.progression(Status::Start, "Level_2");
}

const std::vector<AnalyticsEvent> kTwoLevels = {
    event(Status::Start, "Level_1", 0), event(Status::Fail, "Level_1", 1),
    event(Status::Start, "Level_1", 2), event(Status::Complete, "Level_1", 3),
    event(Status::Start, "Level_2", 4),
};

std::vector<std::uint64_t> idsOf(const std::vector<AnalyticsEvent>& events,
                                 std::initializer_list<int> positions) {
    std::vector<std::uint64_t> ids;
    for (const int position : positions) {
        // at() throws on a position past the end, so a list that came back too short fails the
        // test rather than being read out of bounds.
        ids.push_back(events.at(position).id);
    }
    return ids;
}

class AnalyticsQueueTest : public ::testing::Test {
protected:
    std::unique_ptr<AnalyticsQueue> openQueue(const std::filesystem::path& dataDir) {
        // A fresh clock comes with the queue, so the first event after reopening would bear
        // kFirstTimeMs again.
        return std::make_unique<AnalyticsQueue>(std::make_shared<PrefsDatabase>(dataDir),
                                                steppingClock());
    }

    TempDataDir dir;
};

TEST_F(AnalyticsQueueTest, QueuesEventsInOrderWithTheirTimes) {
    auto queue = openQueue(dir.path());
    playTwoLevels(*queue);
    const auto pending = queue->pending();
    EXPECT_EQ(withoutIds(pending), kTwoLevels);
    EXPECT_EQ(withoutIds(queue->all()), kTwoLevels);
    EXPECT_TRUE(queue->persistent());

    std::set<std::uint64_t> ids;
    for (const auto& queued : pending) {
        // A set drops duplicates, so a repeated id leaves it smaller than the list.
        ids.insert(queued.id);
    }
    EXPECT_EQ(ids.size(), pending.size()) << "two events share an id";
}

TEST_F(AnalyticsQueueTest, EventsAndSentMarksSurviveReopening) {
    std::vector<AnalyticsEvent> before;
    {
        auto queue = openQueue(dir.path());
        playTwoLevels(*queue);
        // Positions 0 and 2 are the two starts of Level_1, which leaves 1, 3 and 4 pending.
        queue->markSent(idsOf(queue->pending(), {0, 2}));
        // Taken after the marking and with ids kept, so the comparison below also demands that ids
        // stay the same across a reopening.
        before = queue->all();
    }
    auto reopened = openQueue(dir.path());
    EXPECT_EQ(reopened->all(), before);
    EXPECT_EQ(withoutIds(reopened->pending()),
              (std::vector{kTwoLevels[1], kTwoLevels[3], kTwoLevels[4]}));
}

TEST_F(AnalyticsQueueTest, MarkSentTakesOnlyTheNamedEvents) {
    auto queue = openQueue(dir.path());
    playTwoLevels(*queue);
    const auto pending = queue->pending();
    queue->markSent(idsOf(pending, {1, 4}));
    // An empty list has to mark nothing.
    queue->markSent({});

    EXPECT_EQ(withoutIds(queue->pending()),
              (std::vector{kTwoLevels[0], kTwoLevels[2], kTwoLevels[3]}));
    auto expectedAll = kTwoLevels;
    // Sent events stay in all(), in their old places, with just the flag changed.
    expectedAll[1].sent = true;
    expectedAll[4].sent = true;
    EXPECT_EQ(withoutIds(queue->all()), expectedAll);
}

TEST_F(AnalyticsQueueTest, SharesPrefsDbWithTheSettings) {
    {
        // Both users share one database object. The event is queued between two saves of the
        // store, and the deleteAll() that follows must clear the settings without taking the event
        // along.
        auto database = std::make_shared<PrefsDatabase>(dir.path());
        SqliteSettingsStore store(database);
        AnalyticsQueue queue(database, steppingClock());
        store.set("LevelFake", 2);
        store.save();
        queue.progression(Status::Complete, "Level_1");
        store.deleteAll();
        store.save();
    }
    // Checked after the block has closed the database, when prefs.db must be the one name left in
    // the folder.
    EXPECT_EQ(dir.names(), (std::set<std::string>{"prefs.db"}));
    EXPECT_EQ(withoutIds(openQueue(dir.path())->pending()),
              std::vector{event(Status::Complete, "Level_1", 0)});
}

TEST_F(AnalyticsQueueTest, WaitsInMemoryWhileStorageIsBlocked) {
    // A plain file named as a parent folder makes the data folder impossible to create, so the
    // queue has nowhere to write.
    dir.write("share", "a file where the data folder should go");
    const auto dataDir = dir / "share/driftwalk";
    {
        ::testing::internal::CaptureStderr();
        auto queue = openQueue(dataDir);
        queue->progression(Status::Start, "Level_1");
        queue->progression(Status::Fail, "Level_1");
        // This mark exists in memory alone for now; it has to reach the disk together with its
        // event.
        queue->markSent(idsOf(queue->pending(), {0}));
        EXPECT_FALSE(queue->persistent());
        EXPECT_EQ(withoutIds(queue->pending()), std::vector{kTwoLevels[1]});
        ::testing::internal::GetCapturedStderr();

        // With the obstacle gone, the next progression() is enough to bring the queue to disk; no
        // reopening is needed.
        std::filesystem::remove(dir / "share");
        queue->progression(Status::Start, "Level_1");
        EXPECT_TRUE(queue->persistent());
    }
    auto reopened = openQueue(dataDir);
    // The two events that waited come first, the first still marked sent, followed by the one
    // added after storage returned.
    EXPECT_EQ(withoutIds(reopened->all()), (std::vector{event(Status::Start, "Level_1", 0, true),
                                                        kTwoLevels[1], kTwoLevels[2]}));
}

}  // namespace
}  // namespace dw
