#pragma once

#include <string>

namespace dw {

enum class ProgressionStatus { Start, Complete, Fail };

const char* progressionStatusName(ProgressionStatus status);

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void progression(ProgressionStatus status, const std::string& name) = 0;
};

}  // namespace dw
