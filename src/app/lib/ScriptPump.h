#pragma once

#include <cstdint>

#include "platform/input/ScriptedInput.h"

namespace dw {

// Plays an input script through the window's real event queue: the script's pointer becomes
// finger events pushed to SDL, which the game then reads like a player's touches.
class ScriptPump {
public:
    explicit ScriptPump(ScriptedInput script) : script_(std::move(script)) {}

    void setTargets(ScriptTargets* targets) { script_.setTargets(targets); }
    // Pushes this frame's events; `windowSize` in pixels.
    void pump(Vec2 windowSize);
    bool finished() const { return script_.finished(); }
    float frameDt() const { return script_.frameDt(); }

private:
    void pushFinger(std::uint32_t type, Vec2 at, Vec2 windowSize);

    ScriptedInput script_;
    InputState state_;
};

}  // namespace dw
