#pragma once

#include <map>
#include <string>

namespace dw {

// Gives every mixer group its own run of channels, in the order the groups are first used, so
// a group's volume is the volume of its channels.
class MixerGroups {
public:
    static constexpr int kChannelsPerGroup = 4;

    struct Range {
        int tag = 0;
        int first = 0;
        int last = 0;  // inclusive
    };

    // The group's channels, made on first use (`isNew` tells).
    Range channelsOf(const std::string& group, bool* isNew = nullptr);
    // nullptr when the group has not been used yet.
    const Range* find(const std::string& group) const;
    int channelCount() const { return static_cast<int>(ranges_.size()) * kChannelsPerGroup; }

private:
    std::map<std::string, Range> ranges_;
};

}  // namespace dw
