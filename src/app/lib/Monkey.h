#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "app/lib/BoardWatch.h"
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
        std::int64_t frames = 0;
        // The first broken rule, empty when none was.
        std::string broken;
    };

    Monkey(GameSession& session, std::uint32_t seed);

    Result play(int levels, float frameDt);
    void poll(InputState& state) override;

private:
    std::optional<std::string> check();
    void chooseAction();
    Vec2 randomGround();

    GameSession& session_;
    Runtime& runtime_;
    LevelProbe probe_;
    SceneTargets targets_;
    std::mt19937 random_;
    BoardWatch watch_;
    enum class Action { Wait, Press, Drag, Release, Click } action_ = Action::Wait;
    int framesLeft_ = 0;
    Vec2 dragFrom_{0.0f};
    Vec2 dragTo_{0.0f};
    int dragFrames_ = 1;
};

}  // namespace dw
