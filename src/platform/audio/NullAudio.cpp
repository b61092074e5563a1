/*
 * Records plays, loops and volumes in memory in place of making sound.
 */
#include "platform/audio/NullAudio.h"

namespace dw {

void NullAudio::play(const std::string& sound, const std::string&) {
    // The total and the per-sound count rise together, whatever the name.
    ++plays_;
    ++playsBySound_[sound];
}

int NullAudio::startLoop(const std::string& sound, const std::string&) {
    // Handles count up from 0 and are not reused after a loop stops.
    loops_[nextLoop_] = sound;
    return nextLoop_++;
}

void NullAudio::setGroupVolume(const std::string& group, float decibels) {
    groupVolumes_[group] = decibels;
}

int NullAudio::playCount(const std::string& sound) const {
    auto found = playsBySound_.find(sound);
    return found == playsBySound_.end() ? 0 : found->second;
}

float NullAudio::groupVolume(const std::string& group) const {
    auto found = groupVolumes_.find(group);
    return found == groupVolumes_.end() ? 0.0f : found->second;
}

}  // namespace dw
