#include "platform/gpu/Window.h"

#include <emscripten/html5.h>

namespace dw {

// The page's animation loop paces the frames, and an interval of 0 would move it off
// requestAnimationFrame: the browser keeps its own.
void Window::leavePacingToGame() {}

// A CSS pixel is what a phone's browser makes of a dp, and the canvas draws device pixels.
float Window::pixelsPerDp() const {
    return static_cast<float>(emscripten_get_device_pixel_ratio());
}

}  // namespace dw
