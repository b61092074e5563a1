#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace dw {

// A sound of the game attached to an object, routed to a mixer group.
class AudioSource : public Component {
public:
    std::string sound;
    std::string group;

    void play();
    int plays() const { return plays_; }

private:
    int plays_ = 0;
};

}  // namespace dw
