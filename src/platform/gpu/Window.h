#pragma once

#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace dw {

struct WindowOptions {
    std::string title = "driftwalk";
    // Portrait, as on a phone.
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool resizable = true;
    // 0 for none; a driver that cannot give the samples falls back to none.
    int multisamples = 0;
};

// The game's window with an OpenGL ES 3.0 context made current on it.
class Window {
public:
    // nullptr with `error` set when there is no display or no GLES 3.0: the caller reports and
    // exits. SDL's offscreen driver is taken only when asked for by SDL_VIDEODRIVER, since a
    // window nobody can see is no way to play.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drawable size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // Call with every event; true when it changed the drawable size.
    bool handleEvent(const SDL_Event& event);
    // Rereads the drawable size; true when it changed.
    bool refreshSize();
    void setFullscreen(bool fullscreen);
    // Drawable pixels per density-independent pixel (a 160th of an inch) as the system
    // reports it; 0 when it cannot say. Defined per platform (WindowDesktop.cpp,
    // WindowWeb.cpp).
    float pixelsPerDp() const;
    void swap();

    SDL_Window* handle() const { return window_; }
    // The SDL video driver in use ("x11", "wayland", "offscreen", ...).
    std::string driver() const;
    // What the context reports, e.g. "OpenGL ES 3.2 Mesa 22.3.6".
    std::string glVersion() const;

private:
    Window() = default;
    // Turns the driver's vertical sync off where the game loop paces its own frames; the
    // desktop and the browser each define it (WindowDesktop.cpp, WindowWeb.cpp).
    static void leavePacingToGame();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace dw
