/*
 * Hands out equal, non-overlapping channel runs and remembers them by group name.
 */
#include "platform/audio/MixerGroups.h"

namespace dw {

MixerGroups::Range MixerGroups::channelsOf(const std::string& group, bool* isNew) {
    auto found = ranges_.find(group);
    if (isNew != nullptr) {
        *isNew = found == ranges_.end();
    }
    if (found != ranges_.end()) {
        return found->second;
    }
    // Groups are not removed, so the map's size is the next free tag. The third group gets tag 2
    // and channels 8 to 11.
    int tag = static_cast<int>(ranges_.size());
    Range range{tag, tag * kChannelsPerGroup, tag * kChannelsPerGroup + kChannelsPerGroup - 1};
    ranges_.emplace(group, range);
    return range;
}

const MixerGroups::Range* MixerGroups::find(const std::string& group) const {
    auto found = ranges_.find(group);
    return found == ranges_.end() ? nullptr : &found->second;
}

}  // namespace dw
