#include "app/lib/GameAudio.h"

#include "platform/loop/OfflineServices.h"

namespace dw {

std::unique_ptr<AudioBackend> makeGameAudio() {
    return std::make_unique<OfflineServices>();
}

}  // namespace dw
