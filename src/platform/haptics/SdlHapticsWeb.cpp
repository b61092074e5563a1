#include "platform/haptics/SdlHaptics.h"

#include <emscripten.h>

// A phone's browser turns no SDL rumble into a vibration: the page's vibration call does. The
// desktop's twin is SdlHapticsDesktop.cpp.
namespace dw {

namespace {

// Browsers without vibration (or a page it is not allowed on) have no such call.
EM_JS(void, driftwalk_vibrate, (int milliseconds), {
    if (navigator.vibrate) {
        navigator.vibrate(milliseconds);
    }
});

// Short: a pulse per dot laid comes several times a second while a trail is drawn, and longer
// ones would run into each other.
constexpr int kPulseMs = 15;

}  // namespace

SdlHaptics::SdlHaptics() = default;

SdlHaptics::~SdlHaptics() = default;

void SdlHaptics::mediumImpact() {
    driftwalk_vibrate(kPulseMs);
}

}  // namespace dw
