#pragma once

namespace dw {

// Mixer levels: decibels of attenuation to linear gain and to SDL_mixer's 0..128 volume.
class Decibels {
public:
    // At or below this the group is silent, as in the game's mixer settings.
    static constexpr float kSilent = -80.0f;

    static float toGain(float decibels);
    // Rounded; never above full volume (128).
    static int toMixerVolume(float decibels);
};

}  // namespace dw
