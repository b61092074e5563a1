#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "platform/analytics/Analytics.h"
#include "platform/analytics/AnalyticsEvent.h"
#include "platform/store/PrefsDatabase.h"

namespace dw {

// Progression events queued in prefs.db until an uploader has sent them. While the file cannot
// be written, events and sent marks wait in memory and are stored at the next call that finds
// the file working again.
class AnalyticsQueue final : public Analytics {
public:
    // Milliseconds since 1970-01-01 UTC.
    using Clock = std::function<std::int64_t()>;
    static std::int64_t systemTimeMs();

    explicit AnalyticsQueue(std::shared_ptr<PrefsDatabase> database, Clock clock = systemTimeMs);

    void progression(ProgressionStatus status, const std::string& name) override;
    // Events not sent yet, oldest first.
    std::vector<AnalyticsEvent> pending();
    // Every event kept, sent or not, oldest first.
    std::vector<AnalyticsEvent> all();
    // The events with these ids have reached the server.
    void markSent(const std::vector<std::uint64_t>& ids);
    // True while every event and mark so far is in prefs.db.
    bool persistent() const;

private:
    void flush();
    int writeWaiting(SqliteConnection& connection);
    std::vector<AnalyticsEvent> listed(bool sentToo);
    void readStored(std::string_view select, std::vector<AnalyticsEvent>& events);

    std::shared_ptr<PrefsDatabase> database_;
    Clock clock_;
    std::mt19937_64 idSource_;
    std::vector<AnalyticsEvent> unstored_;
    std::set<std::uint64_t> unrecordedSent_;
};

}  // namespace dw
