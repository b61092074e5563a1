#pragma once

#include <map>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace dw {

// No device at all: counts what would have played and remembers the group volumes, for
// headless runs and tests.
class NullAudio : public AudioBackend {
public:
    void play(const std::string& sound, const std::string& group) override;
    void setGroupVolume(const std::string& group, float decibels) override;
    int playCount() const override { return plays_; }
    int startLoop(const std::string& sound, const std::string& group) override;
    void stopLoop(int handle) override { loops_.erase(handle); }
    // The sounds looping now, by handle.
    const std::map<int, std::string>& loops() const { return loops_; }

    int playCount(const std::string& sound) const;
    // 0 dB for a group never set.
    float groupVolume(const std::string& group) const;

private:
    int plays_ = 0;
    std::map<std::string, int> playsBySound_;
    std::map<std::string, float> groupVolumes_;
    std::map<int, std::string> loops_;
    int nextLoop_ = 0;
};

}  // namespace dw
