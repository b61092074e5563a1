#include "app/lib/PlayCommand.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/lib/GameAudio.h"
#include "app/lib/GameSession.h"
#include "app/lib/LevelProbe.h"
#include "app/lib/SceneTargets.h"
#include "app/lib/ScriptPump.h"
#include "level/ManagerLevels.h"
#include "level/PlayerPrefsManager.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/SceneView.h"
#include "platform/gpu/Window.h"
#include "platform/haptics/SdlHaptics.h"
#include "platform/input/SdlInput.h"
#include "platform/store/DefaultDataDir.h"
#include "platform/store/SqliteSettingsStore.h"

namespace dw {

namespace {

bool parseWindow(const std::string& text, int& width, int& height) {
    return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width >= 100 &&
           height >= 100 && width <= 8192 && height <= 8192;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read \"" + path + "\"");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The window, the renderer and the game, one frame after another until the player quits.
class WindowedGame {
public:
    WindowedGame(const PlayOptions& options, std::unique_ptr<Window> window)
        : options_(options),
          window_(std::move(window)),
          session_(sessionOptions(options)),
          view_(session_.runtime()),
          targets_(session_.runtime()) {
        Runtime& runtime = session_.runtime();
        audio_ = makeGameAudio();
        runtime.setAudio(audio_.get());
        runtime.setHaptics(&haptics_);
        runtime.setInputSource(&input_);
        if (!options.input.empty()) {
            pump_ = std::make_unique<ScriptPump>(ScriptedInput::parse(readFile(options.input)));
            pump_->setTargets(&targets_);
        }
        resize();
    }

    int run() {
        session_.start();
        Uint64 last = SDL_GetPerformanceCounter();
        double totalSeconds = 0.0;
        int frames = 0;
        while (!quit_) {
            if (pump_) {
                pump_->pump(windowSize());
            }
            pollEvents();
            const Uint64 now = SDL_GetPerformanceCounter();
            const double real = static_cast<double>(now - last) / SDL_GetPerformanceFrequency();
            last = now;
            const float dt = pump_ ? pump_->frameDt() : static_cast<float>(std::min(real, 0.1));
            session_.runtime().frame(dt);
            noteShownLevel();
            view_.describe(frame_);
            renderer_.draw(frame_);
            ++frames;
            if (frames > 1) {
                totalSeconds += real;
            }
            const bool lastFrame = (options_.frames > 0 && frames >= options_.frames) ||
                                   (pump_ && pump_->finished() && options_.frames == 0);
            if (lastFrame && !options_.screenshot.empty() &&
                !renderer_.saveScreenshot(options_.screenshot)) {
                std::fprintf(stderr, "driftwalk: cannot write %s\n", options_.screenshot.c_str());
            }
            window_->swap();
            quit_ = quit_ || lastFrame;
            pace(now);
        }
        report(frames, totalSeconds);
        session_.store().save();
        return 0;
    }

private:
    static SessionOptions sessionOptions(const PlayOptions& options) {
        SessionOptions session;
        session.dataDir =
            options.dataDir.empty() ? defaultDataDir() : std::filesystem::path(options.dataDir);
        session.assetsDir = defaultAssetsDir();
        session.level = options.level;
        return session;
    }

    Vec2 windowSize() const {
        return {static_cast<float>(window_->width()), static_cast<float>(window_->height())};
    }

    void resize() { session_.runtime().setScreenSize(windowSize()); }

    void pollEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (window_->handleEvent(event)) {
                resize();
            }
            switch (event.type) {
                case SDL_QUIT:
                    quit_ = true;
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                case SDL_APP_DIDENTERBACKGROUND:
                    pauseForBackground();
                    break;
                case SDL_WINDOWEVENT:
                    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                        event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                        pauseForBackground();
                    }
                    break;
                default:
                    break;
            }
            input_.handle(event, windowSize());
        }
    }

    // A phone game pauses when it loses the player's attention, and keeps nothing unsaved.
    void pauseForBackground() {
        session_.store().save();
        if (pump_) {
            return;
        }
        LevelProbe probe(session_.runtime());
        ManagerLevels* manager = probe.manager();
        if (manager && manager->object().active() && probe.outcome() == "none" &&
            session_.runtime().timeScale() != 0.0f) {
            manager->PauseOn();
        }
    }

    // The number the player saw, before a win counts it up.
    void noteShownLevel() {
        if (shownNumber_ == 0 && LevelProbe(session_.runtime()).shownLevel()) {
            shownNumber_ = PlayerPrefsManager::levelFake;
        }
    }

    void pace(Uint64 frameStart) {
        const int target = session_.runtime().clock().targetFrameRate();
        if (target <= 0 || pump_) {
            return;
        }
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                             SDL_GetPerformanceFrequency();
        const double wait = 1.0 / target - spent;
        if (wait > 0.001) {
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }

    void report(int frames, double seconds) {
        if (pump_) {
            LevelProbe probe(session_.runtime());
            std::printf("driftwalk: level %d played by script: %s\n", shownNumber_,
                        probe.outcome().c_str());
        }
        if (options_.frames > 0 && frames > 1 && seconds > 0.0) {
            const double mean = seconds / (frames - 1);
            std::printf("driftwalk: %d frames at %dx%d, mean frame time %.2f ms (%.0f FPS)\n",
                        frames, window_->width(), window_->height(), mean * 1000.0, 1.0 / mean);
        }
    }

    PlayOptions options_;
    std::unique_ptr<Window> window_;
    Renderer renderer_;
    GameSession session_;
    SceneView view_;
    SceneTargets targets_;
    SdlInput input_;
    SdlHaptics haptics_;
    std::unique_ptr<AudioBackend> audio_;
    std::unique_ptr<ScriptPump> pump_;
    RenderFrame frame_;
    bool quit_ = false;
    int shownNumber_ = 0;
};

}  // namespace

int playInWindow(const PlayOptions& options) {
    WindowOptions windowOptions;
    if (!parseWindow(options.window, windowOptions.width, windowOptions.height)) {
        std::fprintf(stderr, "driftwalk: --window expects WxH, such as 540x960\n");
        return 1;
    }
    windowOptions.fullscreen = options.fullscreen;
    std::string error;
    auto window = Window::open(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "driftwalk: no display to play on (%s)\n", error.c_str());
        return 2;
    }
    try {
        WindowedGame game(options, std::move(window));
        return game.run();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "driftwalk: %s\n", failure.what());
        return 1;
    }
}

}  // namespace dw
