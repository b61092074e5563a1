/*
 * Collects SDL events as they come and hands them to the input state once per frame. handle turns
 * the events it knows into queued changes, with finger positions scaled to the window and keys
 * under their names; poll replays the queue in order of arrival and empties it. One finger at a
 * time drives the pointer, and finger_ remembers which between calls.
 */
#include "platform/input/SdlInput.h"

namespace dw {

const char* SdlInput::keyName(SDL_Keycode key) {
    static const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                    "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                    "S", "T", "U", "V", "W", "X", "Y", "Z"};
    // SDL's letter keycodes are consecutive, so the distance from SDLK_a indexes the table: SDLK_c
    // is 2 further on and gives "C".
    if (key >= SDLK_a && key <= SDLK_z) {
        return letters[key - SDLK_a];
    }
    switch (key) {
        case SDLK_SPACE:
            return "Space";
        case SDLK_LSHIFT:
            return "LeftShift";
        case SDLK_RSHIFT:
            return "RightShift";
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's Back key means what Escape means on a keyboard
            return "Escape";
        default:
            return nullptr;
    }
}

// The inverse of keyName, except that "Escape" gives only SDLK_ESCAPE and not the Back key that
// shares its name.
SDL_Keycode SdlInput::keyCode(const std::string& name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        return SDLK_a + (name[0] - 'A');
    }
    // Each key listed must have a name in keyName: a null pointer cannot be compared with a
    // string.
    for (SDL_Keycode key : {SDLK_SPACE, SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LEFT, SDLK_RIGHT, SDLK_UP,
                            SDLK_DOWN, SDLK_ESCAPE}) {
        if (name == keyName(key)) {
            return key;
        }
    }
    return SDLK_UNKNOWN;
}

void SdlInput::handle(const SDL_Event& event, Vec2 windowSize) {
    using Kind = Change::Kind;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can report a touch as mouse events too, marked SDL_TOUCH_MOUSEID. The finger
            // events below cover those, and a tap would otherwise be queued twice.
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
            // SDL gives finger positions as fractions of the window: x = 0.5 in a window 800 wide
            // is 400.
            const Vec2 at{event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y};
            // A negative finger_ means that no finger is followed. While one is, a second finger's
            // landing, moves and lift are ignored.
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
            // SDL repeats key-down events while a key is held; those are dropped, as are keys
            // without a name.
            if (const char* name = keyName(event.key.keysym.sym); name && !event.key.repeat) {
                changes_.push_back(
                    {event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, {}, name});
            }
            break;
        default:
            break;
    }
}

void SdlInput::poll(InputState& state) {
    // Order matters: a quick tap replayed release first would leave the pointer held.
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
    changes_.clear();
}

}  // namespace dw
