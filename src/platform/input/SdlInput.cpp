/*
 * Turns window events into changes of the game's input state in two stages. Handling an event only
 * translates it and appends it to a queue; nothing reaches the state until the next poll, which
 * replays the queue in arrival order and empties it. Between events the class also remembers which
 * finger drives the pointer, so that later events of that finger can be told from those of others.
 * Key events pass through a table that is written once in each direction.
 */
#include "platform/input/SdlInput.h"

namespace dw {

// Letters are mapped by offset: SDLK_c lies 2 past SDLK_a and gives the key 2 past Key::A. This
// holds only while Key lists A to Z without gaps, in alphabetical order.
std::optional<Key> SdlInput::keyOf(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(bit(Key::A) + static_cast<std::size_t>(code - SDLK_a));
    }
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's Back key means what Escape means on a keyboard
            return Key::Escape;
        default:
            return std::nullopt;
    }
}

// The range test has no lower bound, so it relies on no key coming before Key::A. Two codes lead
// to Key::Escape, and this direction picks SDLK_ESCAPE.
SDL_Keycode SdlInput::keyCode(Key key) {
    if (bit(key) <= bit(Key::Z)) {
        return SDLK_a + static_cast<SDL_Keycode>(bit(key) - bit(Key::A));
    }
    switch (key) {
        case Key::Space:
            return SDLK_SPACE;
        case Key::LeftShift:
            return SDLK_LSHIFT;
        case Key::RightShift:
            return SDLK_RSHIFT;
        case Key::Left:
            return SDLK_LEFT;
        case Key::Right:
            return SDLK_RIGHT;
        case Key::Up:
            return SDLK_UP;
        case Key::Down:
            return SDLK_DOWN;
        case Key::Escape:
            return SDLK_ESCAPE;
        default:
            return SDLK_UNKNOWN;
    }
}

void SdlInput::handle(const SDL_Event& event, Vec2 windowSize) {
    using Kind = Change::Kind;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                const Vec2 at{static_cast<float>(event.button.x),
                              static_cast<float>(event.button.y)};
                changes_.push_back(
                    {event.type == SDL_MOUSEBUTTONDOWN ? Kind::Press : Kind::Release, at});
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                changes_.push_back(
                    {Kind::Move,
                     {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A finger at x 0.5 in a window 1280 wide lands at 640, the same units as the mouse
            // events.
            const Vec2 at{event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y};
            // The first finger down claims the pointer. A second one fails this test and the id
            // test below, so it is ignored, and it stays ignored after the first lifts until it is
            // put down again.
            if (event.type == SDL_FINGERDOWN && finger_ < 0) {
                finger_ = event.tfinger.fingerId;
                changes_.push_back({Kind::Press, at});
            } else if (event.tfinger.fingerId == finger_) {
                const bool up = event.type == SDL_FINGERUP;
                changes_.push_back({up ? Kind::Release : Kind::Move, at});
                if (up) {
                    finger_ = -1;
                }
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Held keys make SDL send repeated key-down events; only the first press is queued.
            if (const std::optional<Key> key = keyOf(event.key.keysym.sym);
                key && !event.key.repeat) {
                changes_.push_back(
                    {event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, {}, *key});
            }
            break;
        default:
            break;
    }
}

// Every queued change is applied, not just the latest, so a press and release that both arrive
// between two polls still reach the state.
void SdlInput::poll(InputState& state) {
    for (const Change& change : changes_) {
        switch (change.kind) {
            case Change::Kind::Press:
                state.pressPointer(change.position);
                break;
            case Change::Kind::Move:
                state.movePointer(change.position);
                break;
            case Change::Kind::Release:
                state.releasePointer(change.position);
                break;
            case Change::Kind::KeyDown:
                state.pressKey(change.key);
                break;
            case Change::Kind::KeyUp:
                state.releaseKey(change.key);
                break;
        }
    }
    // Without this the next poll would apply the same changes again.
    changes_.clear();
}

}  // namespace dw
