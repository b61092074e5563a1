/*
 * Turns press, move, release and key events into held state that lasts and down and up edges that
 * live for one frame. beginFrame wipes the old edges, so it has to run before the new frame's
 * events are applied. A release that meets its own press in the same frame is parked and replayed
 * by the next beginFrame.
 */
#include "platform/input/InputState.h"

namespace dw {

void InputState::beginFrame() {
    pointerDown = false;
    pointerUp = false;
    keysDown.clear();
    keysUp.clear();
    if (releaseWaiting_) {
        releaseWaiting_ = false;
        // pointerDown is already false here, so the release goes through instead of being parked
        // again.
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
    // A second tap in the same frame merges with the first: its press finds the pointer held, and
    // its release overwrites the parked position.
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

void InputState::pressKey(const std::string& key) {
    // insert reports false for a key already held, so a repeated press makes no second edge.
    if (keysHeld.insert(key).second) {
        keysDown.insert(key);
    }
}

void InputState::releaseKey(const std::string& key) {
    if (keysHeld.erase(key) != 0) {
        keysUp.insert(key);
    }
}

const std::vector<InputAxis>& standardAxes() {
    static const std::vector<InputAxis> axes{{"Horizontal", {"A", "Left"}, {"D", "Right"}},
                                             {"Vertical", {"S", "Down"}, {"W", "Up"}}};
    return axes;
}

float InputState::axis(const std::string& name) const {
    auto anyHeld = [this](const std::vector<std::string>& keys) {
        for (const std::string& each : keys) {
            if (key(each)) {
                return true;
            }
        }
        return false;
    };
    for (const InputAxis& each : axes) {
        if (each.name == name) {
            // A and Right held together give 1 - 1 = 0.
            return (anyHeld(each.positive) ? 1.0f : 0.0f) - (anyHeld(each.negative) ? 1.0f : 0.0f);
        }
    }
    return 0.0f;
}

bool InputState::isKeyName(const std::string& name) {
    if (name.size() == 1) {
        return name[0] >= 'A' && name[0] <= 'Z';
    }
    static const std::set<std::string> named{"Space", "LeftShift", "RightShift", "Up",
                                             "Down",  "Left",      "Right",      "Escape"};
    return named.count(name) != 0;
}

}  // namespace dw
