#include "paths/DrawingController.h"

#include <algorithm>

#include "level/LevelStart.h"
#include "level/NoticeLine.h"
#include "level/PlayerPrefsManager.h"
#include "paths/Follower.h"
#include "paths/Hand.h"
#include "paths/ObjectParts.h"
#include "paths/WalkStep.h"
#include "platform/audio/AudioBackend.h"
#include "platform/haptics/Haptics.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/VolumeComponent.h"
#include "platform/scene/World.h"

namespace dw {

namespace {

// Under the ground's surface, so the marker never stops the ray that lays dots.
constexpr float kHandHeight = -0.53f;
constexpr float kReleasedRadius = 0.7f;
constexpr float kReleaseCheckSeconds = 0.25f;
// How far beyond `step` the finger may be from the last dot and still lay the next one.
constexpr float kReachBeyondStep = 2.0f;
constexpr float kDotLift = 0.15f;
constexpr float kArrivalDistance = 0.1f;
constexpr Vec3 kEffectRaise{0.0f, 1.0f, 0.0f};
constexpr float kDestroyEffectScale = 2.0f;

}  // namespace

DrawingController* controllerOf(SceneObject leader, const SlotTable& slot) {
    for (std::size_t i = 0; i < leader.componentCount(); ++i) {
        auto* controller = dynamic_cast<DrawingController*>(leader.componentAt(i));
        if (controller && &controller->slot() == &slot) {
            return controller;
        }
    }
    return nullptr;
}

DrawingController::DrawingController(const SlotTable& slot, SlotPathState& state)
    : playerTag(slot.leaderTag), slot_(slot), state_(state) {}

LevelStart* DrawingController::board() {
    return board_.get(levelStart);
}

void DrawingController::startNewPath() {
    state_.index = 0;
    state_.path = std::vector<SceneObject>{};
}

void DrawingController::onCreate() {
    startNewPath();
}

void DrawingController::onPointerDown() {
    LevelStart* levelBoard = board();
    if (!levelBoard) {
        return;
    }
    if (levelBoard->*slot_.blockControl == LevelStart::kSlotFree) {
        arm(*levelBoard);
        // A press just beside the figure reached it: the finger holds the leader as if the
        // ray had found it. Its dots follow the finger from where it came down, so a drag
        // that starts beside the leader leaves no kink toward the side it was pressed on.
        const std::optional<SceneRayHit>& hit = world().pointerHit().world;
        if (!hit || hit->object != object()) {
            player_ = object();
            position_ = hit && hit->object.tag() == groundTag ? hit->point : object().position();
            hitPlayer_ = true;
        }
    }
    // Slot 1 hides the tutorial finger on every press, even one its latch refuses.
    if (slot_.hidesTutorialFinger && levelBoard->tutorial) {
        levelBoard->finger.setActive(false);
    }
}

void DrawingController::arm(LevelStart& levelBoard) {
    // A new press owns the slot from now on: a release check still pending from an earlier
    // release must not hide this press's hand or erase its trail.
    ++presses_;
    // Drawing again is the answer to a refusal: the grey trail goes at once, not dot by dot
    // under the new one.
    if (refusedShown_) {
        eraseRefusedTrailNow();
    }
    refusal = TrailRefusal::None;
    block = kDragArmed;
    block1 = kPressed;
    arrow.setActive(false);
    // Off until the release, so the marker can select the house only where the finger lifts.
    setVolumeEnabled<BoxTrigger>(build, false);
    levelBoard.*slot_.blockControl = LevelStart::kSlotDrawing;
    if (auto* marker = hand.get<Hand>()) {
        marker->drawingFlag(slot_) = true;
    }
    hand.setActive(true);
    const Vec3 leader = object().position();
    hand.setPosition({leader.x, kHandHeight, leader.z});
}

void DrawingController::update() {
    LevelStart* levelBoard = board();
    if (!levelBoard) {
        return;
    }
    const InputState& input = world().input();
    if (input.pointerHeld && block == kDragArmed) {
        DoAction();
    }
    // Any release ends the drag of every ready slot, not only the one being drawn.
    if (input.pointerUp && block == kDragArmed) {
        release(*levelBoard);
    }
    followWalkSignal(*levelBoard);
    // An accepted trail cannot be extended.
    if (levelBoard->*slot_.pathStatus == slot_.leaderTag) {
        hitPlayer_ = false;
    }
    yieldToOtherSlots(*levelBoard);
    eraseStep();
    UpdatePath();
    UpdateEnemies();
}

void DrawingController::release(LevelStart& levelBoard) {
    block = kDragReleased;
    block1 = kNotPressed;
    levelBoard.*slot_.blockControl = LevelStart::kSlotFree;
    if (auto* own = object().get<SphereTrigger>()) {
        own->setRadius(kReleasedRadius);
    }
    // The marker now stands where the finger lifted; if that is inside the house, the physics
    // step reports the overlap and the marker selects the house before the check below runs.
    setVolumeEnabled<BoxTrigger>(build, true);
    const std::uint32_t press = presses_;
    world().startDelayed(*this, kReleaseCheckSeconds, [this, press] {
        if (press == presses_) {
            releaseCheck();
        }
    });
}

void DrawingController::releaseCheck() {
    Hand* marker = hand.get<Hand>();
    if (marker) {
        marker->drawingFlag(slot_) = false;
    }
    // The marker is shared: another slot pressed since this release is using it now.
    if (!marker || !marker->anySlotDrawing()) {
        hand.setActive(false);
    }
    if (!buildSelect) {
        showRejection();
        const std::size_t followers = std::min(enemies.size(), kMostFollowers);
        for (std::size_t i = 0; i < followers; ++i) {
            if (auto* follower = enemies[i].get<Follower>()) {
                follower->clearTrail();
            }
        }
        if (state_.path.empty() || refusedSeconds <= 0.0f) {
            deletePoints = kEraseDots;
            return;
        }
        // The erase waits: a trail gone within a few frames of turning grey is never seen.
        refusedShown_ = true;
        const std::uint32_t press = presses_;
        world().startDelayed(*this, refusedSeconds, [this, press] {
            if (press == presses_ && refusedShown_) {
                refusedShown_ = false;
                deletePoints = kEraseDots;
            }
        });
        return;
    }
    if (playerTag == slot_.leaderTag) {
        if (LevelStart* levelBoard = board()) {
            levelBoard->*slot_.pathStatus = playerTag;
        }
        arrow.setActive(false);
    }
}

void DrawingController::followWalkSignal(LevelStart& levelBoard) {
    if (levelBoard.allPlayers == levelBoard.checkPlayers) {
        state_.isDone = true;
        setWalkAnimation(walker_.get(stickmanAnimator), true);
        arrow.setActive(false);
        hitPlayer_ = false;
    } else if (block1 == kNotPressed && !buildSelect && !(levelBoard.*slot_.finish)) {
        arrow.setActive(true);
    }
}

void DrawingController::yieldToOtherSlots(const LevelStart& levelBoard) {
    bool otherDrawn = false;
    for (const SlotTable& other : slotTables()) {
        if (&other != &slot_ && levelBoard.*other.blockControl == LevelStart::kSlotDrawing) {
            otherDrawn = true;
        }
    }
    if (otherDrawn) {
        hitPlayer_ = false;
    }
    // Presses arrive through this trigger, so while another slot is drawn this leader is
    // out of reach of the finger. A leader that is home or destroyed has left play and
    // stays out of every contact (its contact step switched the trigger off).
    setVolumeEnabled(trigger_.get(object()), !otherDrawn && block2 == kInPlay);
}

void DrawingController::eraseStep() {
    if (deletePoints == kEraseDots && !state_.path.empty()) {
        world().destroy(state_.path.back());
        state_.path.pop_back();
    }
    if (deletePoints == kEraseDots && state_.path.empty()) {
        startNewPath();
        deletePoints = kKeepDots;
    }
}

void DrawingController::DoAction() {
    if (state_.isDone) {
        return;
    }
    // The frame's pointer hit, not a cast of its own: it is what a cast now would find.
    const PointerHit& pointer = world().pointerHit();
    // A finger that went down on a button (HINT, pause) belongs to it: dragged off it over a
    // leader, it starts no trail.
    if (pointer.control.alive()) {
        return;
    }
    const std::optional<SceneRayHit> hit = pointer.world;
    if (!hit) {
        return;
    }
    if (hit->object.tag() == playerTag) {
        player_ = hit->object;
        position_ = player_.position();
        hitPlayer_ = true;
    } else if (!hitPlayer_) {
        return;
    }
    if (hit->object.tag() != groundTag) {
        return;
    }
    const float distance = glm::distance(position_, hit->point);
    if (distance < step || distance > step + kReachBeyondStep) {
        return;
    }
    position_ = hit->point;
    hand.setPosition({hit->point.x, kHandHeight, hit->point.z});
    AddDot(hit->point + kDotLift * hit->normal, hit->normal);
}

void DrawingController::AddDot(Vec3 curPos, Vec3 normal) {
    if (static_cast<std::int64_t>(state_.path.size()) == maxPathLength) {
        return;
    }
    const Quat rotation = rotationBetween(kWorldUp, normal);
    state_.path.push_back(world().instantiate(dotPrefab, curPos, rotation));
    if (PlayerPrefsManager::vibration == 1) {
        world().haptics().mediumImpact();
    }
    tickForDot();
    layFollowerDot(curPos, rotation);
}

void DrawingController::tickForDot() {
    if (dotSound.empty() || dotSoundSteps < 1) {
        return;
    }
    // Named once, so laying a dot makes no strings.
    if (tickNames_.size() != static_cast<std::size_t>(dotSoundSteps)) {
        tickNames_.clear();
        for (std::int32_t step = 0; step < dotSoundSteps; ++step) {
            tickNames_.push_back(dotSound + std::to_string(step));
        }
    }
    const auto step = std::min(state_.path.size() - 1, tickNames_.size() - 1);
    world().audio().play(tickNames_[step], soundGroup);
}

// The erase that follows takes a dot a frame; until then the refused trail shows in grey.
void DrawingController::showRejection() {
    if (state_.path.empty()) {
        return;  // a tap without a trail is no mistake
    }
    if (!rejectSound.empty()) {
        world().audio().play(rejectSound, soundGroup);
    }
    for (const SceneObject& dot : state_.path) {
        if (auto* look = dot.alive() ? dot.get<MeshRenderer>() : nullptr) {
            look->color = rejectColor;
        }
    }
    tellRefusal();
}

void DrawingController::tellRefusal() {
    // A full trail stops laying dots while the finger goes on, which a player easily misses.
    const bool full = static_cast<std::int64_t>(state_.path.size()) == maxPathLength;
    refusal = full ? TrailRefusal::RanOutOfDots : TrailRefusal::EndedOutsideHouse;
    if (auto* line = reasonLine.alive() ? reasonLine.get<NoticeLine>() : nullptr) {
        line->say(full ? outOfDotsText : outsideHouseText);
    }
}

void DrawingController::eraseRefusedTrailNow() {
    refusedShown_ = false;
    for (const SceneObject& dot : state_.path) {
        world().destroy(dot);
    }
    startNewPath();
}

void DrawingController::layFollowerDot(Vec3 position, Quat rotation) {
    if (enemies.empty()) {
        return;
    }
    // One dot for the whole column: each follower keeps its own list of the shared dots.
    const SceneObject dot = world().instantiate(dotPrefabEnemy, position, rotation);
    if (enemies.size() > kMostFollowers) {
        return;
    }
    for (const SceneObject& each : enemies) {
        if (auto* follower = each.get<Follower>()) {
            follower->addTrailDot(dot);
        }
    }
}

void DrawingController::UpdatePath() {
    if (state_.index == static_cast<std::int64_t>(state_.path.size())) {
        endOfPathReset(board());
    }
    if (!state_.isDone) {
        return;
    }
    aimAtCurrentDot();
}

void DrawingController::endOfPathReset(LevelStart* levelBoard) {
    startNewPath();
    state_.isDone = false;
    block = kDragArmed;
    if (levelBoard && !(levelBoard->*slot_.finish)) {
        levelBoard->*slot_.pathStatus = " ";
    }
    setWalkAnimation(stickmanAnimator, false);
}

void DrawingController::aimAtCurrentDot() {
    if (state_.index < 0 || state_.index >= static_cast<std::int64_t>(state_.path.size())) {
        return;
    }
    const SceneObject dot = state_.path[static_cast<std::size_t>(state_.index)];
    if (!dot.alive()) {
        // Nothing left to walk to at this entry: move on rather than aim at a dead handle.
        ++state_.index;
        return;
    }
    const DotAim aim = aimAtDot(player_.position(), dot.position());
    state_.direction = aim.direction;
    if (aim.distance <= kArrivalDistance) {
        world().destroy(dot);
        ++state_.index;
    }
}

void DrawingController::UpdateEnemies() {
    const std::int32_t collected = enemiesCount;
    if (collected < 1 || collected > static_cast<std::int32_t>(kMostFollowers)) {
        return;
    }
    const std::size_t positions = std::min(enemies.size(), kMostFollowers);
    for (std::size_t i = 0; i < positions; ++i) {
        if (Follower* follower = followers_[i].get(enemies[i])) {
            follower->setCollected(static_cast<std::int32_t>(i) < collected);
        }
    }
}

void DrawingController::onTriggerEnter(SceneObject other) {
    if (object().name() != slot_.leaderName) {
        return;
    }
    LevelStart* levelBoard = board();
    if (!levelBoard) {
        return;
    }
    // The tag as the scene holds it: compared, never copied.
    const std::string& tag = other.tag();
    if (tag == slot_.houseTag && block2 == kInPlay) {
        enterHouse(*levelBoard);
    }
    if (tag == slot_.stickmanTag) {
        pickUp(other);
    }
    if (isOtherLeaderTag(tag) && block2 == kInPlay) {
        collideWithLeader(*levelBoard);
    }
}

bool DrawingController::isOtherLeaderTag(const std::string& tag) const {
    for (const SlotTable& other : slotTables()) {
        if (&other != &slot_ && tag == other.leaderTag) {
            return true;
        }
    }
    return false;
}

void DrawingController::enterHouse(LevelStart& levelBoard) {
    block2 = kLeftPlay;
    levelBoard.*slot_.finish = true;
    levelBoard.*slot_.finishCount += 1;
    world().instantiate(effectTeleport, object().position() + kEffectRaise, identityRotation());
    leavePlay();
}

void DrawingController::pickUp(SceneObject waiting) {
    enemiesCount += 1;
    waiting.setActive(false);
    playSound(levelStart);
}

void DrawingController::collideWithLeader(LevelStart& levelBoard) {
    block2 = kLeftPlay;
    SceneObject effect =
        world().instantiate(effectDestroy, object().position() + kEffectRaise, identityRotation());
    effect.setLocalScale(Vec3{kDestroyEffectScale});
    effect.setParent(SceneObject{});
    arrow.setActive(false);
    leavePlay();
    playSound(object());
    // Once an outcome is under way, a late collision no longer counts as the loss.
    if (levelBoard.block2 == LevelStart::kNoOutcome) {
        levelBoard.destroy = true;
    }
}

void DrawingController::leavePlay() {
    stickman.setActive(false);
    setVolumeEnabled<SphereTrigger>(object(), false);
    state_.isDone = false;
}

}  // namespace dw
