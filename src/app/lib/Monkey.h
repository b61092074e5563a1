#pragma once

#include <cstdint>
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
    // Writes one line per frame while playing (null: none).
    void setTrace(FrameTrace* trace) { trace_ = trace; }
    void poll(InputState& state) override;

private:
    std::optional<std::string> check();
    // Followers of the level in play that are shown now.
    int shownFollowers() const;
    void chooseAction();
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

}  // namespace dw
