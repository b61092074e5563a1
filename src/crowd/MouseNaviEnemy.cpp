/*
 * Drives one follower of a slot's leader: it waits for the go signal, sits out its spawn delay,
 * then aims at the dots of its path one after another. Each update acts first on the signal left
 * by the frame before and then sets the next one from the level's board, so a go takes effect one
 * frame later. Trigger contacts end the walk, either in the slot's own house, which counts the
 * follower as home, or on a member of another slot, which destroys it.
 */
#include "crowd/MouseNaviEnemy.h"

#include <string>

#include "crowd/NaviControlEnemy.h"
#include "level/LevelStart.h"
#include "level/SlotTable.h"
#include "paths/DrawingController.h"
#include "paths/ObjectParts.h"
#include "paths/WalkStep.h"
#include "platform/scene/VolumeComponent.h"
#include "platform/scene/World.h"

namespace dw {

namespace {

constexpr float kWalkingRadius = 0.7f;
constexpr float kArrivalDistance = 0.1f;
constexpr Vec3 kEffectRaise{0.0f, 1.0f, 0.0f};
constexpr std::int32_t kLastSlot = 4;

// Followers and leaders of every other slot.
bool destroysFollowerOf(const SlotTable& slot, const std::string& tag) {
    // Slots are told apart by address: a copy of the table entry would make a follower's own tags
    // count as foreign.
    for (const SlotTable& other : slotTables()) {
        if (&other != &slot && (tag == other.followerTag || tag == other.leaderTag)) {
            return true;
        }
    }
    return false;
}

}  // namespace

const SlotTable* MouseNaviEnemy::slot() const {
    return slotOfLeaderName(playerObject.name());
}

void MouseNaviEnemy::onCreate() {
    player = object();
    path = std::vector<SceneObject>{};
    isDone = false;
}

void MouseNaviEnemy::update() {
    const LevelStart* board = board_.get(levelStart);
    if (!board) {
        return;
    }
    const SlotTable* ownSlot = slot();
    if (walksThisFrame()) {
        walk(*board, ownSlot);
    } else {
        idle();
    }
    if (!ownSlot) {
        return;
    }
    // The last slot has a go rule of its own: its followers take the walking radius while the
    // slot has no accepted trail, the others only once their leader is home.
    if (ownSlot->number == kLastSlot) {
        goStepOfLastSlot(*board, *ownSlot);
    } else {
        goStep(*board, *ownSlot);
    }
}

// The delay runs only under Go and is never refilled, so a later go starts at once. With timeSpawn
// 0.05 and frames of 0.02, three frames bring it to -0.01 and the fourth is the first to walk.
bool MouseNaviEnemy::walksThisFrame() {
    if (timer_ != GoSignal::Go) {
        isDone = false;
        return false;
    }
    if (timeSpawn <= 0.0f) {
        isDone = true;
        return true;
    }
    timeSpawn -= world().deltaTime();
    return isDone;
}

void MouseNaviEnemy::idle() {
    if (timeSpawn > 0.0f) {
        return;
    }
    if (onStickman) {
        setWalkAnimation(walker_.get(stickmanAnimator), false);
    }
    if (!path.empty()) {
        // Erasing the front shifts the other entries down, so the index starts over;
        // skipReachedEntries passes any spent ones still left.
        index_ = 0;
        index2_ = 0;
        // Reached entries leave from the front, one per idle frame.
        if (!path[static_cast<std::size_t>(index2_)].alive()) {
            path.erase(path.begin() + index2_);
        }
    }
}

void MouseNaviEnemy::walk(const LevelStart& board, const SlotTable* ownSlot) {
    if (block2_ == PathLatch::Following) {
        UpdatePath();
    }
    // Outside the crowd it has nowhere to go once the leader is home: it halts where it is.
    if (ownSlot && board.*ownSlot->finish && !onStickman) {
        // Set after UpdatePath has run, so the halt stops the aiming from the next walking frame
        // on.
        block2_ = PathLatch::Halted;
    }
    SphereTrigger* trigger = trigger_.get(object());
    if (onStickman) {
        stickman.setActive(true);
        setWalkAnimation(walker_.get(stickmanAnimator), true);
        setVolumeEnabled(trigger, true);
    } else {
        stickman.setActive(false);
        setVolumeEnabled(trigger, false);
    }
}

void MouseNaviEnemy::goStep(const LevelStart& board, const SlotTable& ownSlot) {
    if (board.*ownSlot.finish) {
        timer_ = GoSignal::Go;
        setTriggerRadius(kWalkingRadius);
        return;
    }
    const bool drawn = board.*ownSlot.pathStatus == ownSlot.leaderTag;
    // Own trail accepted is not enough: with allPlayers 3 and checkPlayers 2 the follower still
    // waits.
    timer_ = drawn && board.allPlayers == board.checkPlayers ? GoSignal::Go : GoSignal::Wait;
}

void MouseNaviEnemy::goStepOfLastSlot(const LevelStart& board, const SlotTable& ownSlot) {
    // Unlike in goStep, the radius is left alone here.
    if (board.*ownSlot.finish) {
        timer_ = GoSignal::Go;
        return;
    }
    if (board.*ownSlot.pathStatus != ownSlot.leaderTag) {
        timer_ = GoSignal::Wait;
        setTriggerRadius(kWalkingRadius);
        return;
    }
    timer_ = board.allPlayers == board.checkPlayers ? GoSignal::Go : GoSignal::Wait;
}

void MouseNaviEnemy::setTriggerRadius(float radius) {
    if (SphereTrigger* trigger = trigger_.get(object())) {
        trigger->setRadius(radius);
    }
}

void MouseNaviEnemy::UpdatePath() {
    if (!isDone) {
        return;
    }
    // Leaves the index on a living entry or past the end, which the position read below relies on.
    skipReachedEntries();
    if (index_ >= static_cast<std::int64_t>(path.size())) {
        return;
    }
    const Vec3 dot = path[static_cast<std::size_t>(index_)].position();
    const DotAim aim = aimAtDot(player.position(), dot);
    direction_ = aim.direction;
    // The next dot is aimed at on the following call; until then the direction still points at
    // this one.
    if (aim.distance <= kArrivalDistance) {
        // The dot stays for the rest of the column; only this follower's entry is spent.
        path[static_cast<std::size_t>(index_)] = SceneObject{};
        ++index_;
    }
}

void MouseNaviEnemy::skipReachedEntries() {
    // Walking can resume while spent entries still lead the list; they were reached already.
    while (index_ >= 0 && index_ < static_cast<std::int64_t>(path.size()) &&
           !path[static_cast<std::size_t>(index_)].alive()) {
        ++index_;
    }
}

void MouseNaviEnemy::onTriggerEnter(SceneObject other) {
    const SlotTable* ownSlot = slot();
    // The latch keeps a destroyed follower from being counted twice or still entering the house.
    if (!ownSlot || block3_ == DestroyedLatch::Destroyed) {
        return;
    }
    // The tag as the scene holds it: compared, never copied.
    const std::string& tag = other.tag();
    if (tag == ownSlot->houseTag) {
        enterHouse(*ownSlot);
    } else if (destroysFollowerOf(*ownSlot, tag)) {
        destroyBy(*ownSlot);
    }
}

void MouseNaviEnemy::enterHouse(const SlotTable& ownSlot) {
    DrawingController* leader = controllerOf(playerObject, ownSlot);
    LevelStart* board = leader ? leader->levelStart.get<LevelStart>() : nullptr;
    // Without a leader or board only the count is skipped; the follower still vanishes with its
    // effect.
    if (board) {
        board->*ownSlot.finishCount += 1;
    }
    world().instantiate(effectTeleport, object().position() + kEffectRaise, identityRotation());
    object().setActive(false);
}

// Switches off the figure, both behaviours and the trigger one by one, leaving the object itself
// active when the sound is played on it, unlike enterHouse.
void MouseNaviEnemy::destroyBy(const SlotTable& ownSlot) {
    world().instantiate(effectDestroy, object().position() + kEffectRaise, identityRotation());
    stickman.setActive(false);
    if (DrawingController* leader = controllerOf(playerObject, ownSlot)) {
        leader->enemiesMinus += 1;
    }
    setEnabled(false);
    if (auto* mover = object().get<NaviControlEnemy>()) {
        mover->setEnabled(false);
    }
    setVolumeEnabled<SphereTrigger>(object(), false);
    playSound(object());
    block3_ = DestroyedLatch::Destroyed;
}

}  // namespace dw
