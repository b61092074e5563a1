#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/CachedPart.h"

namespace dw {

class Animator;

// Keeps a foot object under the swinging leg of its figure, and raises the foot's height
// probe while the leg swings forward through the air, so that a foot tracker lays prints only
// where the foot is down: left and right by turns while walking, both while standing.
// Its object and the probe are children of the figure, whose animator turns the walk cycle.
class FootStride : public Behaviour {
public:
    // The leg's largest swing about the hip in radians; its sign tells the legs apart (they
    // swing opposite ways).
    float swing = 0.7f;
    // The hip, and how far below it and how far forward the foot reaches, in the figure's
    // own space.
    Vec3 hip{0.0f};
    Vec2 reach{0.6f, 0.2f};
    SceneObject probe;
    // Height of the probe at the top of a stride, world units.
    float lift = 0.1f;

    void update() override;

private:
    CachedPart<Animator> animator_;
};

}  // namespace dw
