// Sixty trigger volumes under one moved and turned root: walkers on four circles passing
// through boxes that stand on them, a ground and a camera. The engine's per-object costs
// (transforms, behaviour calls, physics sync, contacts, one ray per frame) without the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/loop/Runtime.h"

namespace dw::test_support {

class WalkingVolumes {
public:
    static constexpr int kWalkers = 48;
    static constexpr int kBoxes = 12;
    static constexpr float kFrame = 0.01f;

    // Adds and loads the scene "WalkingVolumes". With `keepLog` every enter is written down,
    // else only counted (a benchmark wants no strings made per contact).
    WalkingVolumes(Runtime& runtime, bool keepLog);

    // One game frame and the frame's ray from the camera through a moving ground point.
    void frame();

    // Every enter so far, once per pair (the lower object name first), as "frame:a|b".
    const std::vector<std::string>& enters() const { return enters_; }
    int enterCount() const { return enterCount_; }
    int frames() const { return frames_; }
    // Frames whose ray stopped at a volume before the ground.
    int rayHits() const { return rayHits_; }

    // Called by the volumes' behaviours.
    void recordEnter(SceneObject self, SceneObject other);

private:
    Runtime& runtime_;
    bool keepLog_;
    int enterCount_ = 0;
    std::vector<std::string> enters_;
    int frames_ = 0;
    int rayHits_ = 0;
};

}  // namespace dw::test_support
