#include "app/lib/WindowedGame.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/lib/AssetsDir.h"
#include "app/lib/GameAudio.h"
#include "app/lib/LevelProbe.h"
#include "app/lib/TextFile.h"
#include "level/ManagerLevels.h"
#include "level/PlayerPrefsManager.h"
#include "platform/store/DefaultDataDir.h"
#include "platform/store/SqliteSettingsStore.h"
#include "snow/SnowShaders.h"
#include "view/ShowFPS.h"

namespace dw {

namespace {

RendererOptions rendererOptions(const GameContent& content) {
    RendererOptions options;
    options.look = content.look;
    return options;
}

}  // namespace

WindowedGame::WindowedGame(const PlayOptions& options, std::unique_ptr<Window> window)
    : WindowedGame(options, std::move(window), makeSession(options)) {}

WindowedGame::WindowedGame(const PlayOptions& options, std::unique_ptr<Window> window,
                           std::unique_ptr<GameSession> session)
    : options_(options),
      session_(std::move(session)),
      audio_(makeGameAudio(session_->content().sounds)),
      window_(std::move(window)),
      renderer_(std::make_unique<Renderer>(rendererOptions(session_->content()),
                                           session_->content().meshes)),
      view_(session_->runtime(), session_->content().meshes),
      targets_(session_->runtime()) {
    Runtime& runtime = session_->runtime();
    runtime.setAudio(audio_.get());
    runtime.setHaptics(&haptics_);
    // The window's GPU knows the game's shaders before the scene asks for them.
    SnowShaders::registerIn(gpu_.shaders());
    runtime.setGpu(&gpu_);
    runtime.setInputSource(&input_);
    // The interface is laid out with the fonts it is drawn with.
    view_.setTextMeasure([this](const std::string& text, float pixelHeight, bool bold) {
        UiText line;
        line.text = text;
        line.pixelHeight = pixelHeight;
        line.bold = bold;
        return renderer_->measureText(line);
    });
    if (!options.input.empty()) {
        pump_ = std::make_unique<ScriptPump>(
            ScriptedInput::parse(readTextFile(options.input), options.input));
        pump_->setTargets(&targets_);
    }
    if (options.showFps) {
        runtime.onSceneLoaded([this] { showFrameRate(); });
    }
    runtime.onSceneUnloading([this] { holdLastPicture(); });
    resize();
}

// A scene is going (restart, NEXT, the reload after a loss): its last picture, drawn once more
// as it stands now, covers the next scene until that one shows its level.
void WindowedGame::holdLastPicture() {
    if (frames_ == 0) {
        return;
    }
    view_.describe(frame_);
    renderer_->draw(frame_);
    // A scene that goes while the one before it still fades keeps what the player sees.
    if (sceneFade_.running()) {
        renderer_->drawHeldPicture(heldOpacity_);
    }
    if (renderer_->holdPicture()) {
        sceneFade_.begin();
    } else {
        sceneFade_.stop();
    }
}

void WindowedGame::draw(float seconds) {
    if (sceneFade_.running()) {
        heldOpacity_ = sceneFade_.advance(seconds, newSceneShowsLevel());
        if (heldOpacity_ >= 1.0f && renderer_->holdsPicture()) {
            // Nothing of the new scene would show through: drawing it would be wasted.
            renderer_->drawHeldPictureAlone(window_->width(), window_->height());
            return;
        }
    }
    view_.describe(frame_);
    renderer_->draw(frame_);
    if (sceneFade_.running()) {
        renderer_->drawHeldPicture(heldOpacity_);
    } else if (renderer_->holdsPicture()) {
        renderer_->releaseHeldPicture();
    }
}

// A scene with no level manager (the demo) has no level to wait for.
bool WindowedGame::newSceneShowsLevel() const {
    const LevelProbe probe(session_->runtime());
    return probe.manager() == nullptr || probe.shownLevel().has_value();
}

// The readout is authored hidden in the game and shown on request, after every scene load.
void WindowedGame::showFrameRate() {
    for (SceneObject object : session_->runtime().scene().objects()) {
        if (object.get<ShowFPS>()) {
            object.setActive(true);
        }
    }
}

WindowedGame::~WindowedGame() {
    // The scene goes while the sound device it plays on and the GPU it draws with are still
    // there.
    session_->runtime().scene().clear();
    // The session is declared before the audio and GPU objects and so is destroyed after them.
    // Clearing the pointers keeps its runtime from holding on to devices that are gone.
    session_->runtime().setAudio(nullptr);
    session_->runtime().setGpu(nullptr);
}

int WindowedGame::noDisplay(const std::string& error) {
    std::fprintf(stderr, "driftwalk: no display to play on (%s)\n", error.c_str());
    return 2;
}

double WindowedGame::secondsBetween(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

std::unique_ptr<GameSession> WindowedGame::makeSession(const PlayOptions& options) {
    return std::make_unique<GameSession>(sessionOptions(options));
}

SessionOptions WindowedGame::sessionOptions(const PlayOptions& options) {
    SessionOptions session;
    session.dataDir =
        options.dataDir.empty() ? defaultDataDir() : std::filesystem::path(options.dataDir);
    session.assetsDir = findAssetsDir(options.assets).dir;
    session.level = options.level;
    session.scene = options.scene;
    // A frame must not wait the seconds that making the day's level can take.
    session.daily = DailyMaking::InBackground;
    return session;
}

Vec2 WindowedGame::windowSize() const {
    return {static_cast<float>(window_->width()), static_cast<float>(window_->height())};
}

void WindowedGame::resize() {
    session_->runtime().setScreenSize(windowSize());
    session_->runtime().setReportedPixelsPerDp(window_->pixelsPerDp());
}

void WindowedGame::finish() {
    report();
    session_->store().save();
}

bool WindowedGame::frame() {
    if (!started_) {
        started_ = true;
        session_->start();
#ifdef __GLIBC__
        // Reading and building the scene freed a few megabytes that glibc would keep; handing
        // them back before the first frame's shaders are jitted lowers the peak.
        malloc_trim(0);
#endif
        lastFrame_ = SDL_GetPerformanceCounter();
    }
    if (pump_) {
        pump_->pump(windowSize());
    }
    pollEvents();
    const Uint64 now = SDL_GetPerformanceCounter();
    const double real = secondsBetween(lastFrame_, now);
    lastFrame_ = now;
    const float dt = pump_ ? pump_->frameDt() : static_cast<float>(std::min(real, 0.1));
    session_->runtime().frame(dt);
    noteShownLevel();
    applyVerticalSync();
    draw(dt);
    if (++frames_ > 1) {
        timedSeconds_ += real;
    }
    const bool last = (options_.frames > 0 && frames_ >= options_.frames) ||
                      (pump_ && pump_->finished() && options_.frames == 0);
    if (last && !options_.screenshot.empty() && !renderer_->saveScreenshot(options_.screenshot)) {
        std::fprintf(stderr, "driftwalk: cannot write %s\n", options_.screenshot.c_str());
        screenshotFailed_ = true;
    }
    window_->swap();
    quit_ = quit_ || last;
    pace(now);
    return !quit_;
}

void WindowedGame::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handle(event);
    }
}

void WindowedGame::handle(const SDL_Event& event) {
    // The new size is set first, so that the input below is scaled to the window as it now is.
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

void WindowedGame::remakeGpuState() {
    gpu_.remake();
    // The held picture went with the context.
    sceneFade_.stop();
    renderer_.reset();
    renderer_ = std::make_unique<Renderer>(rendererOptions(session_->content()),
                                           session_->content().meshes);
    lastFrame_ = SDL_GetPerformanceCounter();
}

// A phone game pauses when it loses the player's attention, and keeps nothing unsaved.
void WindowedGame::pauseForBackground() {
    // Saving comes first and happens on every call, whether or not there is a level to pause.
    session_->store().save();
    LevelProbe probe(session_->runtime());
    ManagerLevels* manager = probe.manager();
    // Pauses only a level still being decided. A time scale of zero means the game already stands
    // still, which matters because one switch away can send several of these events.
    if (manager && manager->object().active() && probe.outcome() == "none" &&
        session_->runtime().timeScale() != 0.0f) {
        manager->PauseOn();
    }
}

// The number the player saw, before a win counts it up.
void WindowedGame::noteShownLevel() {
    if (shownNumber_ == 0 && LevelProbe(session_->runtime()).shownLevel()) {
        shownNumber_ = PlayerPrefsManager::levelFake;
    }
}

void WindowedGame::report() const {
    if (pump_) {
        LevelProbe probe(session_->runtime());
        std::printf("driftwalk: level %d played by script: %s\n", shownNumber_,
                    probe.outcome().c_str());
    }
    if (options_.frames > 0 && frames_ > 1 && timedSeconds_ > 0.0) {
        // With 101 frames and 2 seconds timed, the mean is 2 / 100, or 20 ms, printed as 50 FPS.
        const double mean = timedSeconds_ / (frames_ - 1);
        std::printf("driftwalk: %d frames at %dx%d, mean frame time %.2f ms (%.0f FPS)\n", frames_,
                    window_->width(), window_->height(), mean * 1000.0, 1.0 / mean);
    }
}

}  // namespace dw
