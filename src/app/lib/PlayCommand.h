#pragma once

#include <optional>
#include <string>

namespace dw {

struct PlayOptions {
    std::optional<int> level;
    std::string dataDir;
    std::string window = "540x960";
    bool fullscreen = false;
    int frames = 0;
    std::string screenshot;
    std::string input;
    std::string assets;  // folder of the scene and level files; empty: look it up
    std::string scene = "Game";
    bool showFps = false;
};

// Plays in a window; 2 when there is no display to open one on.
int playInWindow(const PlayOptions& options);

}  // namespace dw
