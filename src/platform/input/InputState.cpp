/*
 * Turns pointer and key events into a per-frame picture of what is held and what just changed.
 * beginFrame must run before the frame's events: it clears the one-frame flags and takes
 * previous_, against which key changes are measured. A release that releasePointer held back is
 * delivered there.
 */
#include "platform/input/InputState.h"

namespace dw {

void InputState::beginFrame() {
    pointerDown = false;
    pointerUp = false;
    previous_ = held_;
    bounced_.reset();
    // pointerDown is already false here, so releasePointer goes through instead of waiting again.
    if (releaseWaiting_) {
        releaseWaiting_ = false;
        releasePointer(releasePosition_);
    }
}

void InputState::pressPointer(Vec2 position) {
    pointerPosition = position;
    if (!pointerHeld) {
        pointerHeld = true;
        pointerDown = true;
    }
}

void InputState::movePointer(Vec2 position) {
    pointerPosition = position;
}

void InputState::releasePointer(Vec2 position) {
    if (pointerDown) {
        releaseWaiting_ = true;
        releasePosition_ = position;
        return;
    }
    pointerPosition = position;
    if (pointerHeld) {
        pointerHeld = false;
        pointerUp = true;
    }
}

void InputState::setKey(Key key, bool down) {
    const std::size_t at = bit(key);
    if (held_[at] == down) {
        return;  // a repeat of what is already so is no change
    }
    held_[at] = down;
    // Being back at the frame's starting value means the key changed twice: pressed and released
    // from up, held_ equals previous_ again and only bounced_ remembers it.
    if (held_[at] == previous_[at]) {
        bounced_[at] = true;
    }
}

void InputState::pressKey(Key key) {
    setKey(key, true);
}

void InputState::releaseKey(Key key) {
    setKey(key, false);
}

const std::vector<InputAxis>& standardAxes() {
    static const std::vector<InputAxis> axes{
        {"Horizontal", keySet({Key::A, Key::Left}), keySet({Key::D, Key::Right})},
        {"Vertical", keySet({Key::S, Key::Down}), keySet({Key::W, Key::Up})}};
    return axes;
}

float InputState::axis(const std::string& name) const {
    for (const InputAxis& each : axes) {
        if (each.name == name) {
            return ((held_ & each.positive).any() ? 1.0f : 0.0f) -
                   ((held_ & each.negative).any() ? 1.0f : 0.0f);
        }
    }
    return 0.0f;
}

}  // namespace dw
