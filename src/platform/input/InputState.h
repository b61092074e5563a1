#pragma once

#include <string>
#include <vector>

#include "platform/input/Key.h"
#include "platform/math/Math.h"

namespace dw {

// A named axis made of keys: -1 while only a negative key is held, 1 while only a positive
// one is, 0 otherwise.
struct InputAxis {
    std::string name;
    KeySet negative;
    KeySet positive;
};

// The axes every scene gets: "Horizontal" from A/D and Left/Right, "Vertical" from S/W and
// Down/Up.
const std::vector<InputAxis>& standardAxes();

// What the player does in one frame: the one pointer (mouse or first finger) and the keys.
struct InputState {
    bool pointerHeld = false;
    bool pointerDown = false;
    bool pointerUp = false;
    Vec2 pointerPosition{0.0f};
    std::vector<InputAxis> axes = standardAxes();

    // A release that arrives in the frame of its own press (a quick tap, a slow frame) comes
    // in the next frame, so everything sees the press first and the release after it.
    void beginFrame();
    void pressPointer(Vec2 position);
    void movePointer(Vec2 position);
    void releasePointer(Vec2 position);
    void pressKey(Key key);
    void releaseKey(Key key);

    bool key(Key key) const { return held_[bit(key)]; }
    bool keyDown(Key key) const { return keysDown()[bit(key)]; }
    bool keyUp(Key key) const { return keysUp()[bit(key)]; }
    // The keys that went down, or came up, in this frame. A key pressed and released within
    // one frame (a script's key_down and key_up in a row, a very quick tap) did both.
    KeySet keysDown() const { return (held_ & ~previous_) | bounced_; }
    KeySet keysUp() const { return (previous_ & ~held_) | bounced_; }
    KeySet keysHeld() const { return held_; }
    // The value of the named axis of `axes`; 0 for a name it does not hold.
    float axis(const std::string& name) const;

private:
    bool releaseWaiting_ = false;
    Vec2 releasePosition_{0.0f};
    // Held now, and held when the frame began.
    KeySet held_;
    KeySet previous_;
    // Keys that changed and changed back within the frame: the difference of the two sets
    // above cannot show those.
    KeySet bounced_;
    void setKey(Key key, bool down);
};

// Fills the state at the start of each frame: SDL events, or a script for headless runs.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void poll(InputState& state) = 0;
};

}  // namespace dw
