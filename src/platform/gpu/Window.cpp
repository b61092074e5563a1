/*
 * Opens an SDL window with an OpenGL ES 3 context and tracks its drawable size. open() goes step
 * by step through video start, driver check, window, context and version check, and gives up with
 * a message at the first failure. The half-built object then cleans up through the destructor.
 * Afterwards resize events and fullscreen changes both go through refreshSize(), which alone
 * writes the stored size.
 */
#include "platform/gpu/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/gpu/Gl.h"

namespace dw {

namespace {

bool unseenDriverAskedFor() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked != nullptr &&
           (std::strcmp(asked, "offscreen") == 0 || std::strcmp(asked, "dummy") == 0);
}

// SDL reads these attributes when it creates the window and the context, so they must be set
// before either exists.
void requestContext(int multisamples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisamples);
}

// With high DPI allowed, the drawable can have more pixels than the window's nominal size. Desktop
// fullscreen keeps the display's current mode instead of switching to the requested size.
Uint32 windowFlags(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    return flags;
}

SDL_Window* createWindow(const WindowOptions& options) {
    return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            options.width, options.height, windowFlags(options));
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // Made only after the video subsystem has started, because the destructor shuts that subsystem
    // down once on every later return.
    std::unique_ptr<Window> made(new Window());
    const char* driver = SDL_GetCurrentVideoDriver();
    bool unseen = driver != nullptr &&
                  (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (unseen && !unseenDriverAskedFor()) {
        error = "no display: only SDL's offscreen video driver is available";
        return nullptr;
    }
    requestContext(options.multisamples);
    made->window_ = createWindow(options);
    // A driver may refuse the samples outright; ask again without them before giving up.
    if (made->window_ == nullptr && options.multisamples > 0) {
        requestContext(0);
        made->window_ = createWindow(options);
    }
    if (made->window_ == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    made->context_ = SDL_GL_CreateContext(made->window_);
    if (made->context_ == nullptr) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    // Searching back from position 0 makes this a prefix test. It needs the new context to be
    // current, which SDL_GL_CreateContext sees to.
    if (made->glVersion().rfind("OpenGL ES 3", 0) != 0) {
        error = "no OpenGL ES 3.0 context: the driver gave \"" + made->glVersion() + "\"";
        return nullptr;
    }
    leavePacingToGame();
    // Fills in the size before the caller first sees the window.
    made->refreshSize();
    return made;
}

// The context goes before the window it belongs to. Either may be null when open() stopped
// halfway.
Window::~Window() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::handleEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_)) {
        return false;
    }
    // SDL can send both events for one resize. The second finds the size already stored and
    // reports no change.
    if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED &&
        event.window.event != SDL_WINDOWEVENT_RESIZED) {
        return false;
    }
    return refreshSize();
}

bool Window::refreshSize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    bool changed = width != width_ || height != height_;
    width_ = width;
    height_ = height;
    return changed;
}

// Rereads the size at once; a resize event that follows returns true only if the size differs from
// what was read here.
void Window::setFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    refreshSize();
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

std::string Window::driver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name != nullptr ? name : "";
}

// A std::string must not be built from null, which glGetString returns on failure.
std::string Window::glVersion() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version != nullptr ? version : "";
}

}  // namespace dw
