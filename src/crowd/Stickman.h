#pragma once

#include <cstdint>

#include "platform/scene/Behaviour.h"
#include "platform/scene/CachedPart.h"

namespace dw {

class DrawingController;
class LevelStart;
class SphereTrigger;
struct SlotTable;

// A stickman waiting to be collected by its slot's leader. It cannot be collected while its
// slot is ready to draw or drawing, only between the release and the end of the walk.
class Stickman : public Behaviour {
public:
    SceneObject levelStart;
    std::int32_t stickman = 0;
    // The drawn figure. Seen from the side a thin stickman is a sliver of a few pixels on a
    // phone, so it is turned every frame to show the camera its front, `turnFromCamera`
    // degrees off (a three-quarter view keeps some depth in arms and legs).
    SceneObject figure;
    float turnFromCamera = 20.0f;

    void update() override;

private:
    void faceCamera();

    // The last turn toward the camera and what it was worked out from: a waiting stickman and
    // the camera mostly stand still, and the same input bits give the same turn.
    struct Facing {
        Vec3 toCamera{0.0f};
        float turnFromCamera = 0.0f;
        Quat rotation = identityRotation();
        bool known = false;
    };
    Facing facing_;

    // The slot's controller on `leader`, found again only when the leader or slot changes.
    const DrawingController* controller(SceneObject leader, const SlotTable& slot);

    CachedPart<LevelStart> board_;
    CachedPart<SphereTrigger> trigger_;
    SceneObject leader_;
    const SlotTable* leaderSlot_ = nullptr;
    const DrawingController* controller_ = nullptr;
};

}  // namespace dw
