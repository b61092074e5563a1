/*
 * Plays a JSON script of steps as pointer and key input. parse and fromJson both end in read,
 * which checks the whole script and turns each entry into a Step, so mistakes in its form surface
 * as ScriptError before playing starts. Each poll stands for one frame: it runs steps from step_
 * on until one needs more frames or a pointer press or release ends the frame. Waits, drags and
 * timeouts advance by frameDt_, not by a clock. Targets are looked up when their step runs.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/json/JsonError.h"
#include "platform/json/JsonText.h"

namespace dw {

ScriptedInput ScriptedInput::parse(std::string source, const std::string& file) {
    try {
        Json script = parseJsonText<Json>(file, source, kScriptMostSteps);
        // The text is not needed once parsed; swapping gives its memory back before the steps are
        // built, where clear may keep the buffer.
        std::string().swap(source);
        return fromJson(script, file);
    } catch (const ScriptError&) {
        throw;
    } catch (const JsonError& error) {
        // No slash from position 7 on means the pointer names a whole step: /steps/5 passes,
        // /steps/5/drag/0 does not. A limit error there is reworded to what read reports for too
        // many steps.
        if (error.pointer.starts_with("/steps/") &&
            error.pointer.find('/', 7) == std::string::npos &&
            error.message.starts_with("more than ")) {
            throw ScriptError(error.file, "/steps", tooManySteps());
        }
        throw ScriptError(error.file, error.pointer, error.message);
    }
}

std::string ScriptedInput::tooManySteps() {
    return "a script holds at most " + std::to_string(kScriptMostSteps) + " steps";
}

ScriptedInput ScriptedInput::fromJson(const Json& script, const std::string& file) {
    try {
        return read(script, file);
    } catch (const ScriptError&) {
        throw;
    } catch (const JsonError& error) {
        throw ScriptError(error.file, error.pointer, error.message);
    }
}

ScriptedInput ScriptedInput::read(const Json& script, const std::string& file) {
    const JsonFieldReader reader(file);
    if (!script.is_object()) {
        reader.fail("/", "expected an object with \"frame_dt\" and \"steps\"");
    }
    for (const auto& [key, value] : script.items()) {
        if (key != "frame_dt" && key != "steps") {
            reader.fail("/" + key, "unknown key " + quotedInput(key));
        }
    }
    ScriptedInput input;
    input.file_ = file;
    if (script.contains("frame_dt")) {
        input.frameDt_ = static_cast<float>(
            reader.number(script["frame_dt"], "/frame_dt", kScriptFrameTime, "a frame time"));
    }
    if (!script.contains("steps") || !script["steps"].is_array()) {
        reader.fail("/steps", "expected an array of steps");
    }
    const Json& steps = script["steps"];
    if (steps.size() > kScriptMostSteps) {
        reader.fail("/steps", tooManySteps());
    }
    input.steps_.reserve(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        input.steps_.push_back(parseStep(reader, steps[i], i));
    }
    return input;
}

// Replaces the script's own frame time, under the same range. A wait whose frames are already
// counted keeps its count.
void ScriptedInput::setFrameDt(double dt, const std::string& source) {
    if (!json_fields::isNumberIn(Json(dt), kScriptFrameTime)) {
        throw std::invalid_argument(source + ": expected a frame time, " +
                                    kScriptFrameTime.describe() + ", got " + Json(dt).dump());
    }
    frameDt_ = static_cast<float>(dt);
}

ScriptedInput::Step ScriptedInput::parseStep(const JsonFieldReader& reader, const Json& step,
                                             std::size_t index) {
    const std::string pointer = stepPointer(index);
    if (!step.is_object() || step.empty()) {
        reader.fail(pointer, "expected a step object such as {\"wait\": 0.5}");
    }
    Step parsed{};
    parsed.index = index;
    // Used just for the unknown-step message; the branches below look keys up by name.
    const std::string kind = step.begin().key();
    // Each branch passes its own keys, so a step holding two actions is refused: one with both
    // "wait" and "press" enters the wait branch and fails on "press".
    auto only = [&](std::initializer_list<const char*> allowed) {
        for (const auto& [key, value] : step.items()) {
            bool known = false;
            for (const char* name : allowed) {
                known = known || key == name;
            }
            if (!known) {
                reader.fail(pointer + "/" + key, "unknown key " + quotedInput(key) + " in a step");
            }
        }
    };
    if (step.contains("wait")) {
        only({"wait"});
        parsed.kind = Step::Kind::Wait;
        parsed.seconds = reader.number(step["wait"], pointer + "/wait", kScriptSeconds, "seconds");
    } else if (step.contains("press")) {
        only({"press"});
        parsed.kind = Step::Kind::Press;
        parsed.name = reader.name(step["press"], pointer + "/press", "an object name");
    } else if (step.contains("drag")) {
        only({"drag", "speed"});
        parsed.kind = Step::Kind::Drag;
        const Json& points = step["drag"];
        // One point is enough: drag then simply puts the pointer there.
        if (!points.is_array() || points.empty()) {
            reader.fail(pointer + "/drag", "expected an array of [x, z] ground points");
        }
        for (std::size_t i = 0; i < points.size(); ++i) {
            parsed.points.push_back(
                reader.groundPoint(points[i], pointer + "/drag/" + std::to_string(i)));
        }
        if (step.contains("speed")) {
            parsed.speed = reader.number(step["speed"], pointer + "/speed", kScriptDragSpeed,
                                         "a speed in units per second");
        }
    } else if (step.contains("release")) {
        only({"release"});
        parsed.kind = Step::Kind::Release;
    } else if (step.contains("key_down") || step.contains("key_up")) {
        const bool down = step.contains("key_down");
        only({down ? "key_down" : "key_up"});
        parsed.kind = down ? Step::Kind::KeyDown : Step::Kind::KeyUp;
        const std::string at = pointer + (down ? "/key_down" : "/key_up");
        parsed.name = reader.name(step[down ? "key_down" : "key_up"], at, "a key name");
        const std::optional<Key> key = keyNamed(parsed.name);
        if (!key) {
            reader.fail(at, "unknown key " + quotedInput(parsed.name) +
                                ": expected a letter A to Z, Space, LeftShift, "
                                "RightShift, Up, Down, Left, Right or Escape");
        }
        parsed.key = *key;
    } else if (step.contains("click")) {
        only({"click"});
        parsed.kind = Step::Kind::Click;
        parsed.name = reader.name(step["click"], pointer + "/click", "a control name");
    } else if (step.contains("wait_until")) {
        only({"wait_until", "timeout"});
        parsed.kind = Step::Kind::WaitUntil;
        if (reader.name(step["wait_until"], pointer + "/wait_until", "a condition") != "outcome") {
            reader.fail(pointer + "/wait_until", "the only condition is \"outcome\"");
        }
        parsed.seconds =
            step.contains("timeout")
                ? reader.number(step["timeout"], pointer + "/timeout", kScriptSeconds, "seconds")
                : 30.0;
    } else {
        reader.fail(pointer + "/" + kind, "unknown step " + quotedInput(kind));
    }
    return parsed;
}

// A generous estimate in seconds: timeouts count in full and two frames are added per step. A drag
// from (0,0) to (3,4) at speed 2 adds 5 / 2 = 2.5 s.
double ScriptedInput::longestDuration() const {
    double total = 0.0;
    for (const Step& step : steps_) {
        total += step.seconds + frameDt_ * 2.0;
        if (step.kind == Step::Kind::Drag) {
            for (std::size_t i = 1; i < step.points.size(); ++i) {
                total += glm::length(step.points[i] - step.points[i - 1]) / step.speed;
            }
        }
    }
    return total;
}

// With a frame of 1/64 s and a single 0.5 s wait, longestDuration is 0.53125 s, or 34 frames; 2
// for the step and 2 more make 38.
std::int64_t ScriptedInput::frameBudget() const {
    // Two frames per step on top: a click's release and the frame a step ends in.
    return static_cast<std::int64_t>(std::ceil(longestDuration() / frameDt_)) +
           2 * static_cast<std::int64_t>(steps_.size()) + 2;
}

// Turns an empty point into a ScriptError that points at the step. name is null for ground points,
// which have none to quote.
Vec2 ScriptedInput::onScreen(std::optional<Vec2> point, const Step& step, const char* what,
                             const std::string* name) const {
    if (!point) {
        const std::string target = name ? std::string(what) + " " + quotedInput(*name) : what;
        throw ScriptError(file_, stepPointer(step.index), "no " + target + " to aim at");
    }
    return *point;
}

void ScriptedInput::poll(InputState& state) {
    ++frames_;
    // A click's release comes one poll after its press and takes that poll alone; the next step
    // starts in the one after.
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
        elapsed_ = 0.0;
        dragDistance_ = 0.0;
        // -1 tells wait to work out a new count. waitRemainder_ is not reset with the rest,
        // because wait carries it into the next one.
        waitFrames_ = -1;
        // A pointer press or release closes the frame, so the next step starts in a later poll.
        // With neither flag set, key steps and finished waits go straight on within this one.
        if (state.pointerDown || state.pointerUp || clickRelease_) {
            return;
        }
    }
}

bool ScriptedInput::run(Step& step, InputState& state) {
    // Waits, keys and release need no position looked up, so a script of these alone runs without
    // targets_.
    if (!targets_ && step.kind != Step::Kind::Wait && step.kind != Step::Kind::KeyDown &&
        step.kind != Step::Kind::KeyUp && step.kind != Step::Kind::Release) {
        throw ScriptError(file_, stepPointer(step.index), "nothing to aim at");
    }
    switch (step.kind) {
        case Step::Kind::Wait:
            return wait(step);
        case Step::Kind::Press:
            state.pressPointer(
                onScreen(targets_->objectOnScreen(step.name), step, "object", &step.name));
            return true;
        case Step::Kind::Drag:
            return drag(step, state);
        case Step::Kind::Release:
            state.releasePointer(state.pointerPosition);
            return true;
        case Step::Kind::KeyDown:
            state.pressKey(step.key);
            return true;
        case Step::Kind::KeyUp:
            state.releaseKey(step.key);
            return true;
        case Step::Kind::Click:
            clickPoint_ =
                onScreen(targets_->controlOnScreen(step.name), step, "shown control", &step.name);
            state.pressPointer(clickPoint_);
            clickRelease_ = true;
            return true;
        case Step::Kind::WaitUntil:
            elapsed_ += frameDt_;
            // Asked before the timeout is checked, so an outcome that shows on the last allowed
            // frame still counts.
            if (targets_->outcomeShown()) {
                return true;
            }
            // A script that waits for an outcome and never sees one has not done its job.
            if (elapsed_ >= step.seconds) {
                char seconds[32];
                std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(step.seconds));
                throw ScriptError(file_, stepPointer(step.index),
                                  std::string("no outcome within ") + seconds + " s");
            }
            return false;
    }
    return true;
}

// Rounds to whole frames and carries the error into the next wait, so errors do not add up. At
// 0.03 s a frame, three waits of 0.04 s take 1, 2 and 1 frames with remainders 0.01, -0.01 and 0:
// four frames for 0.12 s.
bool ScriptedInput::wait(const Step& step) {
    if (waitFrames_ < 0) {
        const double wanted = step.seconds + waitRemainder_;
        waitFrames_ = std::max<std::int64_t>(0, std::llround(wanted / frameDt_));
        waitRemainder_ = wanted - static_cast<double>(waitFrames_) * frameDt_;
        waitedFrames_ = 0;
    }
    // One poll counts for one waited frame even when a wait ends and another starts in it, so two
    // one-frame waits in a row take two polls.
    if (waitedFrames_ < waitFrames_ && lastWaitedFrame_ != frames_) {
        lastWaitedFrame_ = frames_;
        ++waitedFrames_;
    }
    return waitedFrames_ >= waitFrames_;
}

bool ScriptedInput::drag(Step& step, InputState& state) {
    // Walk the polyline at the step's speed; the pointer sits on the ground point reached.
    dragDistance_ += step.speed * frameDt_;
    // Whole segments are taken off the distance until the rest falls inside one. For (0,0), (3,0),
    // (3,4) at distance 5, the first takes 3 and the other 2 reach halfway along the second:
    // (3,2), not done. Past the end, or with a single point, the last point and done = true stand.
    double left = dragDistance_;
    Vec2 at = step.points.back();
    bool done = true;
    for (std::size_t i = 1; i < step.points.size(); ++i) {
        const double segment = glm::length(step.points[i] - step.points[i - 1]);
        if (left <= segment) {
            // A zero-length segment has no direction to follow and would divide by zero.
            at = segment > 0.0 ? step.points[i - 1] + (step.points[i] - step.points[i - 1]) *
                                                          static_cast<float>(left / segment)
                               : step.points[i];
            done = i == step.points.size() - 1 && left >= segment;
            break;
        }
        left -= segment;
    }
    const Vec2 screen =
        onScreen(targets_->groundOnScreen(at.x, at.y), step, "ground point on the screen");
    // The first frame of a drag presses unless the pointer is already held, at the distance walked
    // by then. A finished drag leaves the pointer held, so lifting it takes a release step.
    if (state.pointerHeld) {
        state.movePointer(screen);
    } else {
        state.pressPointer(screen);
    }
    return done;
}

}  // namespace dw
