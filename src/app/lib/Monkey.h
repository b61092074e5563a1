#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "app/lib/BoardWatch.h"
#include "app/lib/FrameTrace.h"
#include "app/lib/GameSession.h"
#include "app/lib/LevelProbe.h"
#include "app/lib/SceneTargets.h"

namespace dw {

// Plays levels with random presses, drags, releases, pauses and button clicks, and checks after
// every frame the rules of BoardWatch.
class Monkey : public InputSource {
public:
    struct Result {
        int levels = 0;
        int won = 0;
        int lost = 0;
        std::int64_t frames = 0;
        // The first broken rule, empty when none was.
        std::string broken;
    };

    Monkey(GameSession& session, std::uint32_t seed);

    Result play(int levels, float frameDt);
    // Called after every frame with the result so far (progress reports).
    std::function<void(const Result&)> onFrame;
    // Writes one line per frame while playing (null: none).
    void setTrace(FrameTrace* trace) { trace_ = trace; }
    void poll(InputState& state) override;

private:
    // One frame with the rules checked; false once one is broken.
    bool frame(Result& result, float frameDt);
    // Plays the level shown until its outcome and on to the next; false on a broken rule.
    bool playLevel(Result& result, float frameDt);
    std::optional<std::string> check();
    // Followers of the level in play that are shown now.
    int shownFollowers() const;
    void chooseAction();
    // One frame of each action: a press on a random leader, the next point of a drag, a tap
    // on one of the buttons shown.
    void pressALeader(InputState& state);
    void dragOn(InputState& state);
    void tapAShownButton(InputState& state);
    Vec2 randomGround();

    GameSession& session_;
    Runtime& runtime_;
    LevelProbe probe_;
    SceneTargets targets_;
    std::mt19937 random_;
    BoardWatch watch_;
    int shownBefore_ = 0;
    int followersLoad_ = -1;
    FrameTrace* trace_ = nullptr;
    // A trail from a leader towards its own house, drawn the way a player would, so that
    // levels are walked, won and lost and not only drawn on.
    bool startTrail();

    enum class Action { Wait, Press, Drag, Release, Click } action_ = Action::Wait;
    int framesLeft_ = 0;
    Vec2 dragFrom_{0.0f};
    Vec2 dragTo_{0.0f};
    Vec2 dragVia_{0.0f};
    bool releaseAfterDrag_ = false;
    std::optional<Vec2> pressAt_;
    int dragFrames_ = 1;
};

// Says how far a long monkey run has come, at least every `every`, whether or not `out` is a
// terminal; on a terminal as one bar redrawn in place, else as a line each time.
class MonkeyProgress {
public:
    MonkeyProgress(std::uint32_t seed, int levels, std::FILE* out,
                   std::chrono::milliseconds every = std::chrono::seconds(10));
    // Ends the bar's line.
    ~MonkeyProgress();
    MonkeyProgress(const MonkeyProgress&) = delete;
    MonkeyProgress& operator=(const MonkeyProgress&) = delete;

    void operator()(const Monkey::Result& sofar);

private:
    using Clock = std::chrono::steady_clock;
    void show(const Monkey::Result& sofar);

    std::uint32_t seed_;
    int levels_;
    std::FILE* out_;
    std::chrono::milliseconds every_;
    bool terminal_;
    bool shown_ = false;
    std::int64_t calls_ = 0;
    Clock::time_point next_;
};

}  // namespace dw
