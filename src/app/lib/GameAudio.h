#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SoundLibrary.h"

namespace dw {

// The sound device through SDL_mixer playing the library's sounds, or silence (with a warning)
// when there is none.
std::unique_ptr<AudioBackend> makeGameAudio(const SoundLibrary& sounds);

}  // namespace dw
