#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/analytics/Analytics.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/Decibels.h"
#include "platform/haptics/Haptics.h"
#include "platform/store/SettingsStore.h"

namespace dw {

// What the runtime uses until the program plugs in real devices and storage: everything is
// kept in memory and counted, which is also what tests look at.
class OfflineServices : public AudioBackend,
                        public Haptics,
                        public Analytics,
                        public SettingsStore {
public:
    // One play, with the volume it was heard at: what "sound off" must bring to silence.
    struct PlayedSound {
        std::string sound;
        std::string group;
        float decibels = 0.0f;
    };

    void play(const std::string& sound, const std::string& group) override {
        plays.push_back({sound, group, heardAt(group)});
    }
    int startLoop(const std::string& sound, const std::string&) override {
        loops[nextLoop] = sound;
        return nextLoop++;
    }
    void stopLoop(int handle) override { loops.erase(handle); }
    // The group's volume on top of the master volume (group ""), never below silence; 0 dB
    // for a volume never set.
    float heardAt(const std::string& group) const {
        float decibels = volumeOf("");
        if (!group.empty()) {
            decibels += volumeOf(group);
        }
        return decibels < Decibels::kSilent ? Decibels::kSilent : decibels;
    }
    void setGroupVolume(const std::string& group, float decibels) override {
        groupVolumes[group] = decibels;
    }
    int playCount() const override { return static_cast<int>(plays.size()); }

    void mediumImpact() override { ++pulses; }

    void progression(ProgressionStatus status, const std::string& name) override {
        events.emplace_back(status, name);
    }

    std::int32_t get(const std::string& key) override {
        auto found = values.find(key);
        return found == values.end() ? 0 : found->second;
    }
    void set(const std::string& key, std::int32_t value) override { values[key] = value; }
    void save() override { ++saves; }
    void deleteAll() override { values.clear(); }

    std::vector<PlayedSound> plays;
    std::map<int, std::string> loops;  // looping now, by handle
    int nextLoop = 0;
    std::map<std::string, float> groupVolumes;
    int pulses = 0;
    std::vector<std::pair<ProgressionStatus, std::string>> events;
    std::map<std::string, std::int32_t> values;
    int saves = 0;

private:
    float volumeOf(const std::string& group) const {
        auto found = groupVolumes.find(group);
        return found == groupVolumes.end() ? 0.0f : found->second;
    }
};

}  // namespace dw
