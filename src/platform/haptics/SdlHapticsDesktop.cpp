#include "platform/haptics/SdlHaptics.h"

#include <SDL.h>

// SDL's rumble; the browser's twin is SdlHapticsWeb.cpp.
namespace dw {

namespace {

// A short, medium tap per pulse: long enough for a phone motor to spin up and be felt.
constexpr float kMediumStrength = 0.5f;
constexpr Uint32 kPulseMs = 30;

SDL_Haptic* openRumble(int index) {
    SDL_Haptic* device = SDL_HapticOpen(index);
    if (device == nullptr) {
        return nullptr;
    }
    if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
        return device;
    }
    SDL_HapticClose(device);
    return nullptr;
}

}  // namespace

SdlHaptics::SdlHaptics() : subsystemStarted_(SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
    if (!subsystemStarted_) {
        return;
    }
    for (int index = 0; index < SDL_NumHaptics() && device_ == nullptr; ++index) {
        device_ = openRumble(index);
    }
}

SdlHaptics::~SdlHaptics() {
    if (device_ != nullptr) {
        SDL_HapticClose(device_);
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

void SdlHaptics::mediumImpact() {
    if (device_ != nullptr) {
        SDL_HapticRumblePlay(device_, kMediumStrength, kPulseMs);
    }
}

}  // namespace dw
