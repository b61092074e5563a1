#pragma once

#include <SDL.h>

#include <memory>

#include "app/lib/GameSession.h"
#include "app/lib/PlayCommand.h"
#include "app/lib/SceneChangeFade.h"
#include "app/lib/SceneTargets.h"
#include "app/lib/ScriptPump.h"
#include "platform/audio/AudioBackend.h"
#include "platform/gpu/GlesGpu.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/SceneView.h"
#include "platform/gpu/Window.h"
#include "platform/haptics/SdlHaptics.h"
#include "platform/input/SdlInput.h"

namespace dw {

// The window, the renderer and the game, one frame after another until the player quits.
class WindowedGame {
public:
    // Throws LoadError for unusable scene files, JsonError for a bad input script.
    WindowedGame(const PlayOptions& options, std::unique_ptr<Window> window);
    // With the game already put together by makeSession, which needs no window and so can run
    // while one opens.
    WindowedGame(const PlayOptions& options, std::unique_ptr<Window> window,
                 std::unique_ptr<GameSession> session);
    ~WindowedGame();

    // Throws LoadError for unusable scene files.
    static std::unique_ptr<GameSession> makeSession(const PlayOptions& options);

    // Opens the window and plays in it; the exit code, 2 when there is no display. On the
    // desktop the game is put together while the window opens; in the browser it stays for
    // good once made (see run). Throws what making the game throws.
    static int play(const PlayOptions& options, const WindowOptions& windowOptions);

    // Plays until the player quits (or the frames or the script run out); the exit code.
    // In the browser the page's animation loop calls the frames instead and this never
    // returns, so the game there must not live on the caller's stack.
    int run();
    // One frame: events, the game's step, drawing. False once the game should end.
    bool frame();

    GameSession& session() { return *session_; }
    Renderer& renderer() { return *renderer_; }
    // A phone game pauses when it loses the player's attention, and keeps nothing unsaved.
    // The browser calls it as the page goes out of sight, when no frame is coming.
    void pauseForBackground();
    // The GL context was lost and is back with nothing in it: the renderer and the
    // behaviours' GPU are made again, the game itself is left as it was.
    void remakeGpuState();

private:
    static SessionOptions sessionOptions(const PlayOptions& options);
    static int noDisplay(const std::string& error);
    static double secondsBetween(Uint64 from, Uint64 to);
    // The page's frame callback; only the browser build has one (WindowedGameWeb.cpp).
    static void browserFrame(void* game);
    void finish();
    Vec2 windowSize() const;
    void resize();
    void pollEvents();
    void handle(const SDL_Event& event);
    void applyVerticalSync();
    void noteShownLevel();
    void showFrameRate();
    void holdLastPicture();
    // The frame's picture: the scene, under the last scene's picture while a scene change runs.
    void draw(float seconds);
    bool newSceneShowsLevel() const;
    // Sleeps out the rest of the frame for the target frame rate where the game paces itself.
    void pace(Uint64 frameStart);
    void report() const;

    PlayOptions options_;
    std::unique_ptr<GameSession> session_;
    // Before the renderer, so that the sounds are synthesised while it and the scene are made;
    // before the window, so that on quitting the window goes first and SDL's wait for the
    // device to drain (up to 70 ms) comes after it.
    std::unique_ptr<AudioBackend> audio_;
    std::unique_ptr<Window> window_;
    // Made again whole when the browser restores a lost context.
    std::unique_ptr<Renderer> renderer_;
    GlesGpu gpu_;
    SceneView view_;
    SceneTargets targets_;
    SdlInput input_;
    SdlHaptics haptics_;
    std::unique_ptr<ScriptPump> pump_;
    RenderFrame frame_;
    // The last picture of a scene over the first frames of the next.
    SceneChangeFade sceneFade_;
    float heldOpacity_ = 0.0f;
    bool started_ = false;
    bool quit_ = false;
    bool screenshotFailed_ = false;
    int frames_ = 0;
    int shownNumber_ = 0;
    int swapInterval_ = -2;
    Uint64 lastFrame_ = 0;
    double timedSeconds_ = 0.0;
};

}  // namespace dw
