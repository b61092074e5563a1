#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

namespace dw {

// A sound of the game attached to an object, routed to a mixer group; it may play by itself
// when its object is first shown (a window opening, an effect appearing).
class AudioSource : public Behaviour {
public:
    std::string sound;
    std::string group;
    bool playOnShow = false;

    void onCreate() override {
        if (playOnShow) {
            play();
        }
    }

    void play();
    int plays() const { return plays_; }

private:
    int plays_ = 0;
};

}  // namespace dw
