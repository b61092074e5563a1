#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/InputState.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonFields.h"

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

// A malformed script (found before anything runs), a step whose target is not there, or a
// script that outruns its frames: the script, the step's place and why.
class ScriptError : public JsonError {
public:
    using JsonError::JsonError;
};

// What a script may ask for; anything outside is refused where it is read, so every script
// ends after a number of frames known before it starts.
inline constexpr NumberRange kScriptFrameTime{0.0001, 1.0};
inline constexpr NumberRange kScriptSeconds{0.0, 3600.0};
inline constexpr NumberRange kScriptDragSpeed{0.01, 1000.0};
// More than any hand-written or recorded script, few enough to hold in memory at once.
inline constexpr std::size_t kScriptMostSteps = 1'000'000;

// Plays an input script, one frame of pointer and key events per poll:
// {"frame_dt": 0.01, "steps": [{"wait": s}, {"press": "Name"}, {"drag": [[x, z], ...],
// "speed": u}, {"release": true}, {"key_down": "C"}, {"key_up": "C"}, {"click": "Name"},
// {"wait_until": "outcome", "timeout": s}]}
class ScriptedInput : public InputSource {
public:
    using Json = nlohmann::json;

    // Throws ScriptError naming the file and the step for anything malformed. The text is
    // let go as soon as it is parsed.
    static ScriptedInput parse(std::string text, const std::string& file = "");
    static ScriptedInput fromJson(const Json& script, const std::string& file = "");

    void setTargets(ScriptTargets* targets) { targets_ = targets; }
    void poll(InputState& state) override;

    bool finished() const { return step_ >= steps_.size() && !clickRelease_; }
    float frameDt() const { return frameDt_; }
    // Throws std::invalid_argument naming `source` (such as "--frame-dt") outside
    // kScriptFrameTime.
    void setFrameDt(double dt, const std::string& source);
    // Seconds of frames that the whole script asks for at most (waits and timeouts).
    double longestDuration() const;
    // Frames the whole script takes at most at its frame time; a runner that gets this far
    // without the script finishing has met a fault, not a long script.
    std::int64_t frameBudget() const;
    const std::string& file() const { return file_; }

private:
    struct Step {
        enum class Kind { Wait, Press, Drag, Release, KeyDown, KeyUp, Click, WaitUntil } kind;
        double seconds = 0.0;
        std::string name;
        Key key = Key::A;
        std::vector<Vec2> points;
        double speed = 5.0;
        std::size_t index = 0;  // its place in "steps"
    };

    static ScriptedInput read(const Json& script, const std::string& file);
    static Step parseStep(const JsonFieldReader& reader, const Json& step, std::size_t index);
    // Made when a message needs it: a million steps need not carry a million pointers.
    static std::string stepPointer(std::size_t index) { return "/steps/" + std::to_string(index); }
    static std::string tooManySteps();
    // Runs the current step for this frame; true when the step is over.
    bool run(Step& step, InputState& state);
    bool drag(Step& step, InputState& state);
    bool wait(const Step& step);
    // `what` names the kind of target, `name` the target when it has one; the message is
    // only put together when there is no point, since a drag asks every frame.
    Vec2 onScreen(std::optional<Vec2> point, const Step& step, const char* what,
                  const std::string* name = nullptr) const;

    std::string file_;
    std::vector<Step> steps_;
    std::size_t step_ = 0;
    float frameDt_ = 1.0f / 60.0f;
    // Doubles: a float stops growing long before an hour of 1 ms frames adds up.
    double elapsed_ = 0.0;
    // Frames polled so far, and the last one whose time went to a wait: a frame in which one
    // wait ends is not counted again by the wait after it.
    std::int64_t frames_ = 0;
    std::int64_t lastWaitedFrame_ = -1;
    // Frames the wait in progress takes, and those it has had.
    std::int64_t waitFrames_ = -1;
    std::int64_t waitedFrames_ = 0;
    // What the waits so far asked for beyond the whole frames they took (or short of them),
    // carried into the next wait, so that frames follow the script's time however it is split.
    double waitRemainder_ = 0.0;
    double dragDistance_ = 0.0;
    bool clickRelease_ = false;
    Vec2 clickPoint_{0.0f};
    ScriptTargets* targets_ = nullptr;
};

}  // namespace dw
