#include "platform/input/InputState.h"

namespace dw {

void InputState::beginFrame() {
    pointerDown = false;
    pointerUp = false;
    keysDown.clear();
    keysUp.clear();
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
    pointerPosition = position;
    if (pointerHeld) {
        pointerHeld = false;
        pointerUp = true;
    }
}

void InputState::pressKey(const std::string& key) {
    if (keysHeld.insert(key).second) {
        keysDown.insert(key);
    }
}

void InputState::releaseKey(const std::string& key) {
    if (keysHeld.erase(key) != 0) {
        keysUp.insert(key);
    }
}

float InputState::axis(const std::string& name) const {
    auto pair = [this](const char* negativeA, const char* negativeB, const char* positiveA,
                       const char* positiveB) {
        float value = 0.0f;
        if (key(positiveA) || key(positiveB)) {
            value += 1.0f;
        }
        if (key(negativeA) || key(negativeB)) {
            value -= 1.0f;
        }
        return value;
    };
    if (name == "Horizontal") {
        return pair("A", "Left", "D", "Right");
    }
    if (name == "Vertical") {
        return pair("S", "Down", "W", "Up");
    }
    return 0.0f;
}

}  // namespace dw
