/*
 * Turns progression statuses into words and back. The reverse lookup compares against the forward
 * one's words, so a new status needs both a case in the switch and an entry in kStatuses, or its
 * name will not read back.
 */
#include "platform/analytics/Analytics.h"

namespace dw {

namespace {

constexpr ProgressionStatus kStatuses[] = {ProgressionStatus::Start, ProgressionStatus::Complete,
                                           ProgressionStatus::Fail};

}  // namespace

const char* progressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "unknown";
}

std::optional<ProgressionStatus> progressionStatusFromName(std::string_view name) {
    for (const ProgressionStatus status : kStatuses) {
        if (name == progressionStatusName(status)) {
            return status;
        }
    }
    return std::nullopt;
}

}  // namespace dw
