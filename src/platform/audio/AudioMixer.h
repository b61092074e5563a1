#pragma once

#include <map>
#include <string>
#include <utility>

namespace dw {

class AudioBackend;

// A mixer with named exposed parameters, each a volume in decibels routed to one group.
class AudioMixer {
public:
    AudioMixer(std::string name, AudioBackend* backend)
        : name_(std::move(name)), backend_(backend) {}

    void expose(const std::string& parameter, const std::string& group);
    bool setFloat(const std::string& parameter, float decibels);
    // The parameter's value, or 0 dB when it was never set.
    float getFloat(const std::string& parameter) const;
    const std::map<std::string, float>& values() const { return values_; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    AudioBackend* backend_;
    std::map<std::string, std::string> groups_;
    std::map<std::string, float> values_;
};

}  // namespace dw
