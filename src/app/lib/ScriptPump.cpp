/*
 * Polls the script into an InputState of its own once per pump and pushes what changed to SDL as
 * finger and key events.
 */
#include "app/lib/ScriptPump.h"

#include <SDL.h>

#include "platform/input/SdlInput.h"

namespace dw {

void ScriptPump::pushFinger(std::uint32_t type, Vec2 at, Vec2 windowSize) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = 1;
    // SDL gives finger positions as fractions of the window: x 270 in a width of 540 becomes 0.5.
    // A window of no size gives 0 instead of a division by zero.
    event.tfinger.x = windowSize.x > 0 ? at.x / windowSize.x : 0.0f;
    event.tfinger.y = windowSize.y > 0 ? at.y / windowSize.y : 0.0f;
    event.tfinger.pressure = 1.0f;
    event.tfinger.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
}

void ScriptPump::pump(Vec2 windowSize) {
    // Kept from before the poll, so that a held pointer sends a motion only when it moved.
    const Vec2 before = state_.pointerPosition;
    state_.beginFrame();
    script_.poll(state_);
    if (state_.pointerDown) {
        pushFinger(SDL_FINGERDOWN, state_.pointerPosition, windowSize);
    } else if (state_.pointerHeld && state_.pointerPosition != before) {
        pushFinger(SDL_FINGERMOTION, state_.pointerPosition, windowSize);
    }
    // Not an else branch: a press and a release in one frame are both sent, in that order.
    if (state_.pointerUp) {
        pushFinger(SDL_FINGERUP, state_.pointerPosition, windowSize);
    }
    auto pushKeys = [](std::uint32_t type, const KeySet& keys) {
        for (Key key : allKeys()) {
            if (keys[bit(key)]) {
                SDL_Event event{};
                event.type = type;
                event.key.keysym.sym = SdlInput::keyCode(key);
                SDL_PushEvent(&event);
            }
        }
    };
    pushKeys(SDL_KEYDOWN, state_.keysDown());
    pushKeys(SDL_KEYUP, state_.keysUp());
}

}  // namespace dw
