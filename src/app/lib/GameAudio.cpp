#include "app/lib/GameAudio.h"

#include "platform/audio/SdlAudio.h"

namespace dw {

std::unique_ptr<AudioBackend> makeGameAudio() {
    return std::make_unique<SdlAudio>();
}

}  // namespace dw
