#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

namespace dw {

// A sound of the game attached to an object, routed to a mixer group; it may play by itself
// when its object is first shown (a window opening, an effect appearing). A looping source
// (music) repeats until its object goes.
class AudioSource : public Behaviour {
public:
    std::string sound;
    std::string group;
    bool playOnShow = false;
    bool loop = false;

    ~AudioSource() override;

    void onCreate() override {
        if (playOnShow) {
            play();
        }
    }

    // A looping source that is already playing carries on.
    void play();
    int plays() const { return plays_; }
    bool looping() const { return loopHandle_ >= 0; }

private:
    int plays_ = 0;
    int loopHandle_ = -1;
};

}  // namespace dw
