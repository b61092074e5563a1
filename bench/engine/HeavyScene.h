// A level far busier than any shipped one, made of the game's own templates and behaviours:
// leaders walking closed loops of 100 dots around the origin with their followers, houses
// between neighbouring loops and waiting stickmen on them, so contacts come every few frames.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/lib/GameSession.h"

namespace dw {

class LevelStart;
class MouseNaviEnemy;

struct HeavyShape {
    int leaders = 4;
    int followersPerLeader = 10;
    // Foot trackers on each leader's first and sixth follower, and the snow ground.
    bool trails = true;
};

class HeavyScene {
public:
    static constexpr float kFrame = 0.01f;
    static constexpr int kDotsPerLoop = 100;

    explicit HeavyScene(HeavyShape shape);
    ~HeavyScene();
    HeavyScene(const HeavyScene&) = delete;
    HeavyScene& operator=(const HeavyScene&) = delete;

    // Loads the level again, lays every leader's loop of dots as a drag would, accepts the
    // trails and runs until every follower walks. Frames run from the moment walking starts
    // are counted in `settleFrames()` and their allocations in `settleAllocations()`.
    void restart();
    // One game frame and the frame's camera ray through a moving ground point.
    void frame();
    // Frames left before the shortest loop runs out of dots.
    int framesLeft() const;
    // Nobody went home, collided or was lost: the walk is still the one laid out.
    bool steady() const;

    int settleFrames() const { return settleFrames_; }
    std::uint64_t settleAllocations() const { return settleAllocations_; }
    std::size_t objectCount();
    int walkers() const;
    bool lastRayHit() const { return lastRayHit_; }

private:
    void writeAssets();
    void layLoops();
    bool everyFollowerWalks() const;

    HeavyShape shape_;
    std::filesystem::path root_;
    std::unique_ptr<GameSession> session_;
    LevelStart* board_ = nullptr;
    std::vector<const MouseNaviEnemy*> followers_;
    int framesSinceWalk_ = 0;
    int frames_ = 0;
    int settleFrames_ = 0;
    std::uint64_t settleAllocations_ = 0;
    bool lastRayHit_ = false;
};

}  // namespace dw
