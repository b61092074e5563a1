#include "app/lib/WindowedGame.h"

#include <future>

namespace dw {

int WindowedGame::play(const PlayOptions& options, const WindowOptions& windowOptions) {
    // Loading the GL driver is most of opening the window; the game's content, saved settings
    // and scene files need no window and are read meanwhile. A failure to read them is kept
    // until the window is open, so that a missing display is still what gets reported first.
    auto session = std::async(std::launch::async, [&options] { return makeSession(options); });
    std::string error;
    auto window = Window::open(windowOptions, error);
    if (!window) {
        session.wait();
        return noDisplay(error);
    }
    WindowedGame game(options, std::move(window), session.get());
    return game.run();
}

int WindowedGame::run() {
    while (frame()) {
    }
    finish();
    return screenshotFailed_ ? 1 : 0;
}

void WindowedGame::applyVerticalSync() {
    const int wanted = session_->runtime().clock().vSyncCount() > 0 ? 1 : 0;
    if (wanted != swapInterval_) {
        // Some drivers (Xvfb's GLX) refuse any change; the game runs as it is then.
        SDL_GL_SetSwapInterval(wanted);
        swapInterval_ = wanted;
    }
}

void WindowedGame::pace(Uint64 frameStart) {
    const int target = session_->runtime().clock().targetFrameRate();
    if (target <= 0 || pump_ || options_.frames > 0) {
        return;
    }
    const double wait = 1.0 / target - secondsBetween(frameStart, SDL_GetPerformanceCounter());
    if (wait > 0.001) {
        SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
}

}  // namespace dw
