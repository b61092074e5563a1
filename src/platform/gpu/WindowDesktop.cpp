#include "platform/gpu/Window.h"

#include <SDL2/SDL.h>

namespace dw {

// Frame pacing belongs to the game loop; a driver that refuses (-1) is fine.
void Window::leavePacingToGame() {
    SDL_GL_SetSwapInterval(0);
}

float Window::pixelsPerDp() const {
    // The display's dots per inch count screen coordinates; a high-density window has more
    // drawable pixels than those.
    constexpr float kDpDotsPerInch = 160.0f;
    float dotsPerInch = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &dotsPerInch, nullptr, nullptr) != 0 ||
        dotsPerInch <= 0.0f) {
        return 0.0f;
    }
    int windowWidth = 0;
    SDL_GetWindowSize(window_, &windowWidth, nullptr);
    const float drawablePerCoordinate =
        windowWidth > 0 ? static_cast<float>(width_) / static_cast<float>(windowWidth) : 1.0f;
    return dotsPerInch / kDpDotsPerInch * drawablePerCoordinate;
}

}  // namespace dw
