#pragma once

#include <nlohmann/json.hpp>

#include "app/lib/FrameTrace.h"
#include "app/lib/GameSession.h"
#include "app/lib/LevelProbe.h"
#include "platform/input/ScriptedInput.h"

namespace dw {

// Plays an input script against the game with a fixed frame time, no window and no sound
// device, and tells what happened level by level.
class HeadlessRunner {
public:
    using Json = nlohmann::ordered_json;

    explicit HeadlessRunner(GameSession& session);

    // Throws ScriptError when a step aims at something that is not there.
    void play(ScriptedInput& script);
    // Runs frames until the outcome window opens or `seconds` of frames have passed.
    void runFor(float seconds, float frameDt, bool untilOutcome);
    Json report();
    int framesRun() const { return totalFrames_; }
    // Writes one line per frame from now on (null stops it).
    void setTrace(FrameTrace* trace) { trace_ = trace; }

    // Ends the entry of the level in play now, as a scene load would (onLevelDone is called).
    void finishLevel() { finishEntry(); }
    // Called with each finished level entry (autoplay prints them).
    std::function<void(const Json&)> onLevelDone;

private:
    struct Entry {
        std::optional<int> index;
        int number = 0;
        int frames = 0;
        Json last;
    };

    void frame(float dt);
    // Takes the sounds played since the last call into the report, as heard in `frameNumber`.
    void collectSounds(int frameNumber);
    void beginEntry();
    void watchEntry();
    Json describe(const Entry& entry) const;
    void finishEntry();
    // The saved settings, read back from the store, and those of them not in its file yet.
    Json settings();
    Json unsavedSettings();

    GameSession& session_;
    Runtime& runtime_;
    LevelProbe probe_;
    std::vector<Json> levels_;
    Entry entry_;
    int loadsSeen_ = 0;
    int totalFrames_ = 0;
    double time_ = 0.0;
    FrameTrace* trace_ = nullptr;
    Json soundsPlayed_ = Json::array();
    std::size_t soundsSeen_ = 0;
};

}  // namespace dw
