#include "platform/input/ScriptedInput.h"

#include <cmath>

namespace dw {

namespace {

using Json = nlohmann::json;

float number(const Json& value, const std::string& pointer, const char* what) {
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0) {
        throw ScriptError(pointer, std::string{"expected "} + what + ", a number of 0 or more");
    }
    return value.get<float>();
}

std::string text(const Json& value, const std::string& pointer, const char* what) {
    if (!value.is_string() || value.get<std::string>().empty()) {
        throw ScriptError(pointer, std::string{"expected "} + what + ", a non-empty string");
    }
    return value.get<std::string>();
}

}  // namespace

ScriptedInput ScriptedInput::parse(const std::string& source) {
    Json script;
    try {
        script = Json::parse(source);
    } catch (const Json::parse_error& error) {
        throw ScriptError("byte " + std::to_string(error.byte), "not valid JSON");
    }
    return fromJson(script);
}

ScriptedInput ScriptedInput::fromJson(const Json& script) {
    if (!script.is_object()) {
        throw ScriptError("/", "expected an object with \"frame_dt\" and \"steps\"");
    }
    for (const auto& [key, value] : script.items()) {
        if (key != "frame_dt" && key != "steps") {
            throw ScriptError("/" + key, "unknown key \"" + key + "\"");
        }
    }
    ScriptedInput input;
    if (script.contains("frame_dt")) {
        input.frameDt_ = number(script["frame_dt"], "/frame_dt", "the frame time in seconds");
        if (input.frameDt_ <= 0.0f || input.frameDt_ > 1.0f) {
            throw ScriptError("/frame_dt", "expected a frame time above 0 and at most 1 second");
        }
    }
    if (!script.contains("steps") || !script["steps"].is_array()) {
        throw ScriptError("/steps", "expected an array of steps");
    }
    const Json& steps = script["steps"];
    for (std::size_t i = 0; i < steps.size(); ++i) {
        input.steps_.push_back(parseStep(steps[i], "/steps/" + std::to_string(i)));
    }
    return input;
}

ScriptedInput::Step ScriptedInput::parseStep(const Json& step, const std::string& pointer) {
    if (!step.is_object() || step.empty()) {
        throw ScriptError(pointer, "expected a step object such as {\"wait\": 0.5}");
    }
    Step parsed{};
    parsed.pointer = pointer;
    const std::string kind = step.begin().key();
    auto only = [&](std::initializer_list<const char*> allowed) {
        for (const auto& [key, value] : step.items()) {
            bool known = false;
            for (const char* name : allowed) {
                known = known || key == name;
            }
            if (!known) {
                throw ScriptError(pointer + "/" + key, "unknown key \"" + key + "\" in a step");
            }
        }
    };
    if (step.contains("wait")) {
        only({"wait"});
        parsed.kind = Step::Kind::Wait;
        parsed.seconds = number(step["wait"], pointer + "/wait", "seconds");
    } else if (step.contains("press")) {
        only({"press"});
        parsed.kind = Step::Kind::Press;
        parsed.name = text(step["press"], pointer + "/press", "an object name");
    } else if (step.contains("drag")) {
        only({"drag", "speed"});
        parsed.kind = Step::Kind::Drag;
        const Json& points = step["drag"];
        if (!points.is_array() || points.empty()) {
            throw ScriptError(pointer + "/drag", "expected an array of [x, z] ground points");
        }
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::string at = pointer + "/drag/" + std::to_string(i);
            if (!points[i].is_array() || points[i].size() != 2 || !points[i][0].is_number() ||
                !points[i][1].is_number()) {
                throw ScriptError(at, "expected a ground point [x, z]");
            }
            parsed.points.emplace_back(points[i][0].get<float>(), points[i][1].get<float>());
        }
        if (step.contains("speed")) {
            parsed.speed = number(step["speed"], pointer + "/speed", "units per second");
            if (parsed.speed <= 0.0f) {
                throw ScriptError(pointer + "/speed", "expected a speed above 0");
            }
        }
    } else if (step.contains("release")) {
        only({"release"});
        parsed.kind = Step::Kind::Release;
    } else if (step.contains("key_down") || step.contains("key_up")) {
        const bool down = step.contains("key_down");
        only({down ? "key_down" : "key_up"});
        parsed.kind = down ? Step::Kind::KeyDown : Step::Kind::KeyUp;
        const std::string at = pointer + (down ? "/key_down" : "/key_up");
        parsed.name = text(step[down ? "key_down" : "key_up"], at, "a key name");
        if (!InputState::isKeyName(parsed.name)) {
            throw ScriptError(at, "unknown key \"" + parsed.name +
                                      "\": expected a letter A to Z, Space, LeftShift, "
                                      "RightShift, Up, Down, Left, Right or Escape");
        }
    } else if (step.contains("click")) {
        only({"click"});
        parsed.kind = Step::Kind::Click;
        parsed.name = text(step["click"], pointer + "/click", "a control name");
    } else if (step.contains("wait_until")) {
        only({"wait_until", "timeout"});
        parsed.kind = Step::Kind::WaitUntil;
        if (text(step["wait_until"], pointer + "/wait_until", "a condition") != "outcome") {
            throw ScriptError(pointer + "/wait_until", "the only condition is \"outcome\"");
        }
        parsed.seconds = step.contains("timeout")
                             ? number(step["timeout"], pointer + "/timeout", "seconds")
                             : 30.0f;
    } else {
        throw ScriptError(pointer + "/" + kind, "unknown step \"" + kind + "\"");
    }
    return parsed;
}

float ScriptedInput::longestDuration() const {
    float total = 0.0f;
    for (const Step& step : steps_) {
        total += step.seconds + frameDt_ * 2.0f;
        if (step.kind == Step::Kind::Drag) {
            for (std::size_t i = 1; i < step.points.size(); ++i) {
                total += glm::length(step.points[i] - step.points[i - 1]) / step.speed;
            }
        }
    }
    return total;
}

Vec2 ScriptedInput::onScreen(std::optional<Vec2> point, const Step& step,
                             const std::string& what) const {
    if (!point) {
        throw ScriptError(step.pointer, "no " + what + " to aim at");
    }
    return *point;
}

void ScriptedInput::poll(InputState& state) {
    if (clickRelease_) {
        clickRelease_ = false;
        state.releasePointer(clickPoint_);
        return;
    }
    // Instant steps (press, release, keys) share a frame with whatever follows them, so a
    // script reads like what a hand does; waits and drags take frames of their own.
    while (step_ < steps_.size()) {
        if (!run(steps_[step_], state)) {
            return;
        }
        ++step_;
        elapsed_ = 0.0f;
        dragDistance_ = 0.0f;
        if (state.pointerDown || state.pointerUp || clickRelease_) {
            return;
        }
    }
}

bool ScriptedInput::run(Step& step, InputState& state) {
    if (!targets_ && step.kind != Step::Kind::Wait && step.kind != Step::Kind::KeyDown &&
        step.kind != Step::Kind::KeyUp && step.kind != Step::Kind::Release) {
        throw ScriptError(step.pointer, "nothing to aim at");
    }
    switch (step.kind) {
        case Step::Kind::Wait:
            elapsed_ += frameDt_;
            return elapsed_ >= step.seconds - 1e-6f;
        case Step::Kind::Press:
            state.pressPointer(onScreen(targets_->objectOnScreen(step.name), step,
                                        "object \"" + step.name + "\""));
            return true;
        case Step::Kind::Drag:
            return drag(step, state);
        case Step::Kind::Release:
            state.releasePointer(state.pointerPosition);
            return true;
        case Step::Kind::KeyDown:
            state.pressKey(step.name);
            return true;
        case Step::Kind::KeyUp:
            state.releaseKey(step.name);
            return true;
        case Step::Kind::Click:
            clickPoint_ = onScreen(targets_->controlOnScreen(step.name), step,
                                   "shown control \"" + step.name + "\"");
            state.pressPointer(clickPoint_);
            clickRelease_ = true;
            return true;
        case Step::Kind::WaitUntil:
            elapsed_ += frameDt_;
            return targets_->outcomeShown() || elapsed_ >= step.seconds;
    }
    return true;
}

bool ScriptedInput::drag(Step& step, InputState& state) {
    // Walk the polyline at the step's speed; the pointer sits on the ground point reached.
    dragDistance_ += step.speed * frameDt_;
    float left = dragDistance_;
    Vec2 at = step.points.back();
    bool done = true;
    for (std::size_t i = 1; i < step.points.size(); ++i) {
        const float segment = glm::length(step.points[i] - step.points[i - 1]);
        if (left <= segment) {
            at = segment > 0.0f
                     ? step.points[i - 1] + (step.points[i] - step.points[i - 1]) * (left / segment)
                     : step.points[i];
            done = i == step.points.size() - 1 && left >= segment;
            break;
        }
        left -= segment;
    }
    const Vec2 screen =
        onScreen(targets_->groundOnScreen(at.x, at.y), step, "ground point on the screen");
    if (state.pointerHeld) {
        state.movePointer(screen);
    } else {
        state.pressPointer(screen);
    }
    return done;
}

}  // namespace dw
