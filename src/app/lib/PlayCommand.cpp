#include "app/lib/PlayCommand.h"

#include <cstdio>
#include <future>

#include "app/lib/WindowedGame.h"

namespace dw {

namespace {

bool parseWindow(const std::string& text, int& width, int& height) {
    return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width >= 100 &&
           height >= 100 && width <= 8192 && height <= 8192;
}

}  // namespace

int playInWindow(const PlayOptions& options) {
    WindowOptions windowOptions;
    if (!parseWindow(options.window, windowOptions.width, windowOptions.height)) {
        std::fprintf(stderr, "driftwalk: --window expects WxH, such as 540x960\n");
        return 1;
    }
    windowOptions.fullscreen = options.fullscreen;
    std::string error;
#ifdef __EMSCRIPTEN__
    auto window = Window::open(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "driftwalk: no display to play on (%s)\n", error.c_str());
        return 2;
    }
    try {
        // The page keeps calling the game's frames after this returns: it stays for good.
        return (new WindowedGame(options, std::move(window)))->run();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "driftwalk: %s\n", failure.what());
    }
#else
    // Loading the GL driver is most of opening the window; the game's content, saved settings
    // and scene files need no window and are read meanwhile. A failure to read them is kept
    // until the window is open, so that a missing display is still what gets reported first.
    auto session =
        std::async(std::launch::async, [&options] { return WindowedGame::makeSession(options); });
    auto window = Window::open(windowOptions, error);
    if (!window) {
        session.wait();
        std::fprintf(stderr, "driftwalk: no display to play on (%s)\n", error.c_str());
        return 2;
    }
    try {
        WindowedGame game(options, std::move(window), session.get());
        return game.run();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "driftwalk: %s\n", failure.what());
    }
#endif
    return 1;
}

}  // namespace dw
