/*
 * Checks the window size, then hands over to WindowedGame::play and returns its exit code. A size
 * that does not parse, or an exception from the game, ends in one line on stderr and exit code 1.
 */
#include "app/lib/PlayCommand.h"

#include <cstdio>

#include "app/lib/PlayerMessage.h"
#include "app/lib/WindowedGame.h"

namespace dw {

namespace {

// Each side must lie in 100..8192: "540x960" passes, "99x960" does not.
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
    try {
        return WindowedGame::play(options, windowOptions);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "driftwalk: %s\n", playerMessage(failure).c_str());
    }
    return 1;
}

}  // namespace dw
