#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"

namespace dw {

// The sound device through SDL_mixer, or silence (with a warning) when there is none.
std::unique_ptr<AudioBackend> makeGameAudio();

}  // namespace dw
