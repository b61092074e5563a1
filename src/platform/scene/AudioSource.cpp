#include "platform/scene/AudioSource.h"

#include "platform/loop/Runtime.h"

namespace dw {

void AudioSource::play() {
    ++plays_;
    runtime().audio().play(sound, group);
}

}  // namespace dw
