#pragma once

#include <map>
#include <string>

#include "platform/scene/Component.h"

namespace dw {

// An animation controller with named boolean parameters; the renderer turns "walk" (or
// "Walk") into the walk cycle of a boned mesh.
class Animator : public Component {
public:
    void setBool(const std::string& name, bool value) { parameters_[name] = value; }
    bool getBool(const std::string& name) const;
    const std::map<std::string, bool>& parameters() const { return parameters_; }

    bool walking() const { return getBool("walk") || getBool("Walk") || getBool("Run"); }
    // Advanced by the view while walking, so the legs swing with game time.
    float walkPhase = 0.0f;
    float walkAmount = 0.0f;

private:
    std::map<std::string, bool> parameters_;
};

}  // namespace dw
