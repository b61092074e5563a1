#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dw {

enum class ProgressionStatus { Start, Complete, Fail };

// "start", "complete", "fail": the words the analytics service expects.
const char* progressionStatusName(ProgressionStatus status);
// The status named so, or nothing for any other word.
std::optional<ProgressionStatus> progressionStatusFromName(std::string_view name);

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void progression(ProgressionStatus status, const std::string& name) = 0;
};

}  // namespace dw
