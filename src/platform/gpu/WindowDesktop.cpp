#include "platform/gpu/Window.h"

#include <SDL2/SDL.h>

namespace dw {

// Frame pacing belongs to the game loop; a driver that refuses (-1) is fine.
void Window::leavePacingToGame() {
    SDL_GL_SetSwapInterval(0);
}

}  // namespace dw
