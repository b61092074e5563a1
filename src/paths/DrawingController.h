#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/LeaderCrowd.h"
#include "level/SlotTable.h"
#include "paths/SlotPathState.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

namespace dw {

class LevelStart;

// The drawing controller of one player slot, on the slot's leader: turns a drag that starts
// on the leader into its trail of dots, accepts or erases the trail, hands the leader its next
// dot while it walks, settles the leader's contacts and picks which followers walk. The four
// slot classes differ only in their slot table and class-wide path state.
class DrawingController : public Behaviour, public LeaderCrowd {
public:
    std::string playerTag;
    std::string groundTag = "GameController";
    float step = 1.0f;
    std::int32_t maxPathLength = 100;
    Template dotPrefab;
    SceneObject levelStart;
    Template dotPrefabEnemy;
    std::int32_t enemiesMinus = 0;
    std::int32_t enemiesCount = 0;
    std::vector<SceneObject> enemies;
    SceneObject stickman;
    SceneObject stickmanAnimator;
    SceneObject build;
    Template effectTeleport;
    Template effectDestroy;
    SceneObject arrow;
    SceneObject hand;
    bool buildSelect = false;
    std::int32_t deletePoints = 0;
    std::int32_t block = 0;
    std::int32_t block1 = 0;
    std::int32_t block2 = 0;

    void onCreate() override;
    void onPointerDown() override;
    void update() override;
    void onTriggerEnter(SceneObject other) override;

    void DoAction();
    void AddDot(Vec3 curPos, Vec3 normal);
    void UpdatePath();
    void UpdateEnemies();

    const SlotTable& slot() const override { return slot_; }
    std::int32_t crowdSize() const override { return enemiesCount - enemiesMinus + 1; }

protected:
    DrawingController(const SlotTable& slot, SlotPathState& state);

private:
    LevelStart* board() const;
    void arm(LevelStart& board);
    void release(LevelStart& board);
    void releaseCheck();
    void followWalkSignal(LevelStart& board);
    void yieldToOtherSlots(const LevelStart& board);
    void eraseStep();
    void endOfPathReset(LevelStart* board);
    void aimAtCurrentDot();
    void layFollowerDot(Vec3 position, Quat rotation);
    void enterHouse(LevelStart& board);
    void pickUp(SceneObject waiting);
    void collideWithLeader(LevelStart& board);
    void leavePlay();
    bool isOtherLeaderTag(const std::string& tag) const;
    void startNewPath();

    const SlotTable& slot_;
    SlotPathState& state_;
    Vec3 position_{0.0f};
    bool hitPlayer_ = false;
    SceneObject player_;
};

// The drawing controller of `slot` on `leader`, if the leader carries one.
DrawingController* controllerOf(SceneObject leader, const SlotTable& slot);

}  // namespace dw
