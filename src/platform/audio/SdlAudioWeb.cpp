#include "platform/audio/SdlAudio.h"

namespace dw {

// The browser has no ALSA, and a dlopen there aborts the page.
void SdlAudio::quietAlsa() {}

// The browser build has no threads.
void SdlAudio::synthesiseAside(std::function<void()> work) {
    work();
}

}  // namespace dw
