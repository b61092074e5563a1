#include "platform/scene/AudioSource.h"

#include "platform/audio/AudioBackend.h"
#include "platform/world/World.h"

namespace dw {

void AudioSource::play() {
    ++plays_;
    world().audio().play(sound, group);
}

}  // namespace dw
