#include "app/lib/WindowedGame.h"

#include <emscripten.h>

#include <cstdio>

namespace dw {

int WindowedGame::play(const PlayOptions& options, const WindowOptions& windowOptions) {
    std::string error;
    auto window = Window::open(windowOptions, error);
    if (!window) {
        return noDisplay(error);
    }
    // The page keeps calling the game's frames after this returns: it stays for good.
    return (new WindowedGame(options, std::move(window)))->run();
}

int WindowedGame::run() {
    // The browser owns the loop: one frame per requestAnimationFrame, paced by the page.
    // Simulating an endless loop, emscripten unwinds the caller's stack from here, so this
    // never returns; browserFrame finishes the game.
    emscripten_set_main_loop_arg(&WindowedGame::browserFrame, this, 0, 1);
    return 0;
}

void WindowedGame::browserFrame(void* game) {
    auto* self = static_cast<WindowedGame*>(game);
    bool more = false;
    try {
        more = self->frame();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "driftwalk: %s\n", failure.what());
    }
    if (!more) {
        emscripten_cancel_main_loop();
        self->finish();
    }
}

// The page paces the frames; an interval of 0 would move it off requestAnimationFrame.
void WindowedGame::applyVerticalSync() {}

// The page paces the frames, and a delay there would only block it.
void WindowedGame::pace(Uint64) {}

}  // namespace dw
