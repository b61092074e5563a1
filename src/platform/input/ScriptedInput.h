#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/InputState.h"

namespace dw {

// What a script aims at, found by whoever runs it: objects and controls by name, ground
// points by x and z, and whether the level's outcome has been shown.
class ScriptTargets {
public:
    virtual ~ScriptTargets() = default;
    virtual std::optional<Vec2> objectOnScreen(const std::string& name) = 0;
    virtual std::optional<Vec2> groundOnScreen(float x, float z) = 0;
    virtual std::optional<Vec2> controlOnScreen(const std::string& name) = 0;
    virtual bool outcomeShown() = 0;
};

// A bad input script, or a step whose target is not there: the step's place and why.
class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& pointer, const std::string& message)
        : std::runtime_error(pointer + ": " + message), pointer(pointer) {}
    const std::string pointer;
};

// Plays an input script, one frame of pointer and key events per poll:
// {"frame_dt": 0.01, "steps": [{"wait": s}, {"press": "Name"}, {"drag": [[x, z], ...],
// "speed": u}, {"release": true}, {"key_down": "C"}, {"key_up": "C"}, {"click": "Name"},
// {"wait_until": "outcome", "timeout": s}]}
class ScriptedInput : public InputSource {
public:
    using Json = nlohmann::json;

    // Throws ScriptError naming the step for anything malformed.
    static ScriptedInput parse(const std::string& text);
    static ScriptedInput fromJson(const Json& script);

    void setTargets(ScriptTargets* targets) { targets_ = targets; }
    void poll(InputState& state) override;

    bool finished() const { return step_ >= steps_.size() && !clickRelease_; }
    float frameDt() const { return frameDt_; }
    void setFrameDt(float dt) { frameDt_ = dt; }
    // Seconds of frames that the whole script asks for at most (waits and timeouts).
    float longestDuration() const;

private:
    struct Step {
        enum class Kind { Wait, Press, Drag, Release, KeyDown, KeyUp, Click, WaitUntil } kind;
        float seconds = 0.0f;
        std::string name;
        std::vector<Vec2> points;
        float speed = 5.0f;
        std::string pointer;
    };

    static Step parseStep(const Json& step, const std::string& pointer);
    // Runs the current step for this frame; true when the step is over.
    bool run(Step& step, InputState& state);
    bool drag(Step& step, InputState& state);
    Vec2 onScreen(std::optional<Vec2> point, const Step& step, const std::string& what) const;

    std::vector<Step> steps_;
    std::size_t step_ = 0;
    float frameDt_ = 1.0f / 60.0f;
    float elapsed_ = 0.0f;
    float dragDistance_ = 0.0f;
    bool clickRelease_ = false;
    Vec2 clickPoint_{0.0f};
    ScriptTargets* targets_ = nullptr;
};

}  // namespace dw
