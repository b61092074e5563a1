#pragma once

#include "platform/haptics/Haptics.h"

struct _SDL_Haptic;

namespace dw {

// Rumbles the first SDL haptic device that can rumble; in the browser, vibrates the phone through
// the page. Without either, pulses do nothing: the game plays the same with or without
// vibration hardware.
class SdlHaptics final : public Haptics {
public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void mediumImpact() override;
    // True when a device was found and opened (never in the browser, which opens none).
    bool available() const { return subsystemStarted_ && device_ != nullptr; }

private:
    bool subsystemStarted_ = false;
    _SDL_Haptic* device_ = nullptr;
};

}  // namespace dw
