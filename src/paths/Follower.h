#pragma once

#include "platform/scene/SceneObject.h"

namespace dw {

// What a leader's drawing controller tells each follower of its column: the dots it lays for
// the follower to walk, and whether the follower stands for a collected stickman.
class Follower {
public:
    // A fresh, empty list of dots (the trail was refused).
    virtual void clearTrail() = 0;
    virtual void addTrailDot(SceneObject dot) = 0;
    virtual void setCollected(bool collected) = 0;

protected:
    ~Follower() = default;
};

}  // namespace dw
