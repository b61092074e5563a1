/*
 * Passes the sound library straight to a new SdlAudio backend.
 */
#include "app/lib/GameAudio.h"

#include "platform/audio/SdlAudio.h"

namespace dw {

std::unique_ptr<AudioBackend> makeGameAudio(const SoundLibrary& sounds) {
    return std::make_unique<SdlAudio>(sounds);
}

}  // namespace dw
