#pragma once

#include "platform/haptics/Haptics.h"

namespace dw {

// Counts pulses instead of playing them: headless runs report the count.
class RecordingHaptics final : public Haptics {
public:
    void mediumImpact() override { ++pulses_; }
    int pulses() const { return pulses_; }

private:
    int pulses_ = 0;
};

}  // namespace dw
