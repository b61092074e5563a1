#include "platform/gpu/Window.h"

namespace dw {

// The page's animation loop paces the frames, and an interval of 0 would move it off
// requestAnimationFrame: the browser keeps its own.
void Window::leavePacingToGame() {}

}  // namespace dw
