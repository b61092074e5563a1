#include "platform/audio/SdlAudio.h"

#include <dlfcn.h>

namespace dw {

namespace {

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// ALSA's library writes its own error lines to stderr when it finds no card; the game says in
// one line of its own that it plays silently instead. SDL loads the library at run time, so it
// is reached the same way here, and a system without it has nothing to quiet.
void SdlAudio::quietAlsa() {
    using SetHandler = int (*)(decltype(&ignoreAlsaError));
    static const bool done = [] {
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (library == nullptr) {
            return true;
        }
        if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"))) {
            set(&ignoreAlsaError);
        }
        // Kept loaded: the handler must outlive every later use of the library.
        return true;
    }();
    (void)done;
}

void SdlAudio::synthesiseAside(std::function<void()> work) {
    synthesis_ = std::thread(std::move(work));
}

}  // namespace dw
