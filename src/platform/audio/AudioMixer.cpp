/*
 * Keeps each exposed parameter's level and passes changes on to the backend group it is routed to.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioBackend.h"

namespace dw {

void AudioMixer::expose(const std::string& parameter, const std::string& group) {
    groups_[parameter] = group;
    values_[parameter] = 0.0f;
}

// Returns false and stores nothing for a parameter that was not exposed. Without a backend the
// value is still kept.
bool AudioMixer::setFloat(const std::string& parameter, float decibels) {
    auto found = groups_.find(parameter);
    if (found == groups_.end()) {
        return false;
    }
    values_[parameter] = decibels;
    if (backend_) {
        backend_->setGroupVolume(found->second, decibels);
    }
    return true;
}

float AudioMixer::getFloat(const std::string& parameter) const {
    auto found = values_.find(parameter);
    return found == values_.end() ? 0.0f : found->second;
}

}  // namespace dw
