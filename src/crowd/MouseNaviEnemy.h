#pragma once

#include <cstdint>
#include <vector>

#include "paths/Follower.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/CachedPart.h"
#include "platform/scene/Template.h"

namespace dw {

class Animator;
class LevelStart;
class SphereTrigger;
struct SlotTable;

// A follower of a leader: walks its own copy of the slot's follower dots once the slot may go
// and its start delay has run out. Only a follower that stands for a collected stickman is
// seen and touches anything; it counts into its house or is lost to other slots.
class MouseNaviEnemy : public Behaviour, public Follower {
public:
    std::vector<SceneObject> path;
    bool isDone = false;
    SceneObject player;
    SceneObject stickman;
    SceneObject stickmanAnimator;
    SceneObject levelStart;
    SceneObject playerObject;
    float timeSpawn = 0.0f;
    bool onStickman = false;
    Template effectTeleport;
    Template effectDestroy;

    Vec3 direction() const { return direction_; }
    std::int32_t index() const { return index_; }

    void onCreate() override;
    void update() override;
    void onTriggerEnter(SceneObject other) override;

    void UpdatePath();

    void clearTrail() override { path = std::vector<SceneObject>{}; }
    void addTrailDot(SceneObject dot) override { path.push_back(dot); }
    void setCollected(bool collected) override { onStickman = collected; }

private:
    bool walksThisFrame();
    void idle();
    void walk(const LevelStart& board, const SlotTable* slot);
    void goStep(const LevelStart& board, const SlotTable& slot);
    void goStepOfLastSlot(const LevelStart& board, const SlotTable& slot);
    void setTriggerRadius(float radius);
    void skipReachedEntries();
    void enterHouse(const SlotTable& slot);
    void destroyBy(const SlotTable& slot);
    const SlotTable* slot() const;

    // The go signal (`timer`): computed at the end of a frame, used at the start of the next.
    enum class GoSignal { Wait, Go };
    // The path latch (`block2`): set for good once the leader is home while this follower is
    // outside the crowd; the path step no longer runs.
    enum class PathLatch { Following, Halted };
    // The destroyed latch (`block3`): set for good when another slot destroys the follower;
    // contacts do nothing afterwards.
    enum class DestroyedLatch { Standing, Destroyed };

    Vec3 direction_{0.0f};
    std::int32_t index_ = 0;
    std::int32_t index2_ = 0;
    GoSignal timer_ = GoSignal::Wait;
    PathLatch block2_ = PathLatch::Following;
    DestroyedLatch block3_ = DestroyedLatch::Standing;
    // The parts each frame reaches.
    CachedPart<LevelStart> board_;
    CachedPart<Animator> walker_;
    CachedPart<SphereTrigger> trigger_;
};

}  // namespace dw
