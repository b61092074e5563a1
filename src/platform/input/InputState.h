#pragma once

#include <set>
#include <string>

#include "platform/math/Math.h"

namespace dw {

// What the player does in one frame: the one pointer (mouse or first finger) and the keys.
// Keys are named as the game knows them: "A".."Z", "Space", "LeftShift", "RightShift",
// "Left", "Right", "Up", "Down", "Escape".
struct InputState {
    bool pointerHeld = false;
    bool pointerDown = false;
    bool pointerUp = false;
    Vec2 pointerPosition{0.0f};
    std::set<std::string> keysHeld;
    std::set<std::string> keysDown;
    std::set<std::string> keysUp;

    void beginFrame();
    void pressPointer(Vec2 position);
    void movePointer(Vec2 position);
    void releasePointer(Vec2 position);
    void pressKey(const std::string& key);
    void releaseKey(const std::string& key);

    bool key(const std::string& name) const { return keysHeld.count(name) != 0; }
    bool keyDown(const std::string& name) const { return keysDown.count(name) != 0; }
    bool keyUp(const std::string& name) const { return keysUp.count(name) != 0; }
    // "Horizontal": A/D or Left/Right; "Vertical": S/W or Down/Up; -1, 0 or 1.
    float axis(const std::string& name) const;
};

// Fills the state at the start of each frame: SDL events, or a script for headless runs.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void poll(InputState& state) = 0;
};

}  // namespace dw
