#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "level/LeaderCrowd.h"
#include "level/SlotTable.h"
#include "paths/SlotPathState.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/CachedPart.h"
#include "platform/scene/Template.h"

namespace dw {

class Animator;
class Follower;
class NoticeLine;
class LevelStart;
class SphereTrigger;

// Why the last trail of a slot was refused, which the player is told in one line.
enum class TrailRefusal {
    None,
    // The finger lifted outside the slot's house.
    EndedOutsideHouse,
    // As above, after the trail had used up its dots: the finger went on without laying any.
    RanOutOfDots,
};

// The drawing controller of one player slot, on the slot's leader: turns a drag that starts
// on the leader into its trail of dots, accepts or erases the trail, hands the leader its next
// dot while it walks, settles the leader's contacts and picks which followers walk. The four
// slot classes differ only in their slot table and class-wide path state.
class DrawingController : public Behaviour, public LeaderCrowd {
public:
    // Followers a leader leads at most.
    static constexpr std::size_t kMostFollowers = 10;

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
    std::int32_t deletePoints = kKeepDots;
    std::int32_t block = kDragIdle;
    std::int32_t block1 = kNotPressed;
    std::int32_t block2 = kInPlay;
    // Feedback, all optional: a tick per dot laid, rising with the trail (`dotSound` followed
    // by 0 to `dotSoundSteps` - 1), and a buzz with the dots tinted when a trail is refused.
    std::string dotSound;
    std::int32_t dotSoundSteps = 1;
    std::string rejectSound;
    std::string soundGroup;
    Vec4 rejectColor{0.45f, 0.48f, 0.55f, 1.0f};
    // A refused trail stays grey this long before the erase starts, so the player sees what
    // was refused, while `reasonLine` (a NoticeLine, optional) says why.
    float refusedSeconds = 0.75f;
    SceneObject reasonLine;
    std::string outsideHouseText = "End the trail inside the house";
    std::string outOfDotsText = "Too long: reach the house sooner";

    // Why the last trail was refused; None once a trail is accepted or drawn again.
    TrailRefusal refusal = TrailRefusal::None;

    // `block`: where this leader's drag stands. Armed by a press (and again once a walk is
    // over), released when the finger lifts.
    static constexpr std::int32_t kDragIdle = 0;
    static constexpr std::int32_t kDragArmed = 1;
    static constexpr std::int32_t kDragReleased = 2;
    // `block1`: whether the finger that pressed this leader is still down.
    static constexpr std::int32_t kNotPressed = 0;
    static constexpr std::int32_t kPressed = 1;
    // `block2`: whether the leader is still in play, or home or destroyed.
    static constexpr std::int32_t kInPlay = 0;
    static constexpr std::int32_t kLeftPlay = 1;
    // `deletePoints`: whether a refused trail is being erased, one dot a frame.
    static constexpr std::int32_t kKeepDots = 0;
    static constexpr std::int32_t kEraseDots = 1;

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
    LevelStart* board();
    void arm(LevelStart& board);
    void release(LevelStart& board);
    void releaseCheck();
    void followWalkSignal(LevelStart& board);
    void yieldToOtherSlots(const LevelStart& board);
    void eraseStep();
    void endOfPathReset(LevelStart* board);
    void aimAtCurrentDot();
    void layFollowerDot(Vec3 position, Quat rotation);
    void tickForDot();
    void showRejection();
    void tellRefusal();
    void eraseRefusedTrailNow();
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
    // Counts the presses that armed this leader; a release check runs only for the latest.
    std::uint32_t presses_ = 0;
    // A refused trail is shown, grey, until its erase starts.
    bool refusedShown_ = false;
    std::vector<std::string> tickNames_;
    // The parts each frame reaches: the board, and the followers by position in `enemies`.
    CachedPart<LevelStart> board_;
    CachedPart<Animator> walker_;
    CachedPart<SphereTrigger> trigger_;
    std::array<CachedPart<Follower>, kMostFollowers> followers_;
};

// The drawing controller of `slot` on `leader`, if the leader carries one.
DrawingController* controllerOf(SceneObject leader, const SlotTable& slot);

}  // namespace dw
