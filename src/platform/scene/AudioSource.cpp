/*
 * Plays a sound once, or starts a loop at most once: a loopHandle_ of 0 or more marks it running
 * until the destructor stops it.
 */
#include "platform/scene/AudioSource.h"

#include "platform/audio/AudioBackend.h"
#include "platform/scene/World.h"

namespace dw {

AudioSource::~AudioSource() {
    if (loopHandle_ >= 0) {
        world().audio().stopLoop(loopHandle_);
    }
}

void AudioSource::play() {
    if (!loop) {
        ++plays_;
        world().audio().play(sound, group);
        return;
    }
    if (loopHandle_ < 0) {
        ++plays_;
        loopHandle_ = world().audio().startLoop(sound, group);
    }
}

}  // namespace dw
