#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace dw {

// A named axis made of keys: -1 while only a negative key is held, 1 while only a positive
// one is, 0 otherwise.
struct InputAxis {
    std::string name;
    std::vector<std::string> negative;
    std::vector<std::string> positive;
};

// The axes every scene gets: "Horizontal" from A/D and Left/Right, "Vertical" from S/W and
// Down/Up.
const std::vector<InputAxis>& standardAxes();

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
    std::vector<InputAxis> axes = standardAxes();

    // A release that arrives in the frame of its own press (a quick tap, a slow frame) comes
    // in the next frame, so everything sees the press first and the release after it.
    void beginFrame();
    void pressPointer(Vec2 position);
    void movePointer(Vec2 position);
    void releasePointer(Vec2 position);
    void pressKey(const std::string& key);
    void releaseKey(const std::string& key);

    bool key(const std::string& name) const { return keysHeld.count(name) != 0; }
    bool keyDown(const std::string& name) const { return keysDown.count(name) != 0; }
    bool keyUp(const std::string& name) const { return keysUp.count(name) != 0; }
    // The value of the named axis of `axes`; 0 for a name it does not hold.
    float axis(const std::string& name) const;

    // Whether the game knows a key by this name.
    static bool isKeyName(const std::string& name);

private:
    bool releaseWaiting_ = false;
    Vec2 releasePosition_{0.0f};
};

// Fills the state at the start of each frame: SDL events, or a script for headless runs.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void poll(InputState& state) = 0;
};

}  // namespace dw
