#include "app/lib/WindowedGame.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "app/lib/LevelProbe.h"
#include "paths/SlotController.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiElement.h"

namespace dw {

namespace {

// The one game of the page, for the calls the page makes from outside a frame.
WindowedGame* pageGame = nullptr;
// While the GL context is lost the game waits, frozen: nothing it drew would show, and what
// it made on the GPU then would be gone on restoring.
bool contextLost = false;
// Frames the game played, for the page to see that it plays (the page's own count goes on
// while the game waits).
int framesPlayed = 0;

// The dots of every slot's trail on the ground now.
std::size_t trailDots() {
    return SlotController<1>::pathState().path.size() + SlotController<2>::pathState().path.size() +
           SlotController<3>::pathState().path.size() + SlotController<4>::pathState().path.size();
}

}  // namespace

int WindowedGame::play(const PlayOptions& options, const WindowOptions& windowOptions) {
    std::string error;
    auto window = Window::open(windowOptions, error);
    if (!window) {
        return noDisplay(error);
    }
    // The page keeps calling the game's frames after this returns: it stays for good.
    pageGame = new WindowedGame(options, std::move(window));
    return pageGame->run();
}

int WindowedGame::run() {
    // The browser owns the loop: one frame per requestAnimationFrame, paced by the page.
    // Simulating an endless loop, emscripten unwinds the caller's stack from here, so this
    // never returns; browserFrame finishes the game.
    emscripten_set_main_loop_arg(&WindowedGame::browserFrame, this, 0, 1);
    return 0;
}

void WindowedGame::browserFrame(void* game) {
    if (contextLost) {
        return;
    }
    auto* self = static_cast<WindowedGame*>(game);
    bool more = false;
    try {
        more = self->frame();
        ++framesPlayed;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "driftwalk: %s\n", failure.what());
    }
    if (!more) {
        emscripten_cancel_main_loop();
        self->finish();
        pageGame = nullptr;
    }
}

// The page paces the frames; an interval of 0 would move it off requestAnimationFrame.
void WindowedGame::applyVerticalSync() {}

// The page paces the frames, and a delay there would only block it.
void WindowedGame::pace(Uint64) {}

}  // namespace dw

// Called by the page (pre.js), which has no other way into the game.
extern "C" {

// The page went out of sight: a hidden page gets no frames, so the game pauses and saves now.
EMSCRIPTEN_KEEPALIVE void driftwalk_page_hidden() {
    if (dw::pageGame != nullptr) {
        dw::pageGame->pauseForBackground();
    }
}

// The page's WebGL context was lost (the page kept it restorable).
EMSCRIPTEN_KEEPALIVE void driftwalk_context_lost() {
    dw::contextLost = true;
}

// The context is back, empty: the game makes its GPU state again and plays on. False when
// that failed (the page then says the game stopped).
EMSCRIPTEN_KEEPALIVE bool driftwalk_context_restored() {
    if (dw::pageGame == nullptr) {
        return true;
    }
    try {
        dw::pageGame->remakeGpuState();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "driftwalk: cannot draw again after losing the GPU: %s\n",
                     failure.what());
        return false;
    }
    dw::contextLost = false;
    return true;
}

// The game as a tester sees it, as JSON: the frames played, the time scale, the outcome, the shown
// panels, the dots of the trails on the ground and where each shown button is (in canvas pixels).
// Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* driftwalk_probe() {
    static std::string text;
    nlohmann::ordered_json state;
    if (dw::pageGame != nullptr) {
        dw::Runtime& runtime = dw::pageGame->session().runtime();
        dw::LevelProbe probe(runtime);
        state["timeScale"] = runtime.timeScale();
        state["outcome"] = probe.outcome();
        state["panels"] = probe.shownPanels();
        nlohmann::ordered_json buttons = nlohmann::ordered_json::object();
        for (const dw::SceneObject& object : runtime.scene().objects()) {
            const dw::Button* button = object.get<dw::Button>();
            if (button != nullptr && button->shown()) {
                const dw::Vec2 centre = object.get<dw::UiElement>()->screenRect().center();
                buttons[object.path()] = {centre.x, centre.y};
            }
        }
        state["dots"] = dw::trailDots();
        state["frames"] = dw::framesPlayed;
        state["buttons"] = buttons;
    }
    text = state.dump();
    return text.c_str();
}
}
