#pragma once

#include <cstdint>
#include <string>

#include "platform/analytics/Analytics.h"

namespace dw {

// One progression event as queued for upload.
struct AnalyticsEvent {
    // Random and unique, so the server can drop an event that arrives twice.
    std::uint64_t id = 0;
    ProgressionStatus status = ProgressionStatus::Start;
    std::string name;
    // Milliseconds since 1970-01-01 UTC.
    std::int64_t timeMs = 0;
    bool sent = false;

    bool operator==(const AnalyticsEvent&) const = default;
};

}  // namespace dw
