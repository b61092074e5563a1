/*
 * Decides when the ghost finger appears and which slot it demonstrates. The board tells which
 * slots still lack a trail; showFinger takes the first of them and starts the finger on that
 * leader. start and update ask for an endless loop, hint for a single pass, and update hides the
 * finger while a slot is being drawn.
 */
#include "paths/TrailGuide.h"

#include "level/LevelStart.h"
#include "level/SlotTable.h"
#include "paths/GhostFinger.h"
#include "platform/scene/World.h"

namespace dw {

namespace {

bool anySlotDrawing(const LevelStart& board) {
    for (const SlotTable& slot : slotTables()) {
        if (board.*slot.blockControl == LevelStart::kSlotDrawing) {
            return true;
        }
    }
    return false;
}

}  // namespace

const std::vector<Vec2>& TrailGuide::trailOf(const SlotTable& slot) const {
    const std::array<const std::vector<Vec2>*, 4> trails{&trail1, &trail2, &trail3, &trail4};
    return *trails[static_cast<std::size_t>(slot.number - 1)];
}

// A slot counts as having its trail once its pathStatus equals its leader tag.
const SlotTable* TrailGuide::firstSlotWithoutTrail(const LevelStart& board) const {
    for (const SlotTable& slot : slotTables()) {
        // Relies on the table being in ascending order: with allPlayers at 2, the loop stops at
        // slot 3.
        if (slot.number > board.allPlayers) {
            break;
        }
        const SceneObject leader = board.*slot.leaderObject;
        if (board.*slot.pathStatus != slot.leaderTag && !(board.*slot.finish) && leader.alive() &&
            leader.active()) {
            return &slot;
        }
    }
    return nullptr;
}

bool TrailGuide::waitsForTrails(const LevelStart& board) const {
    return board.checkPlayers != board.allPlayers && board.block2 == LevelStart::kNoOutcome &&
           !board.win && !board.lose && firstSlotWithoutTrail(board) != nullptr;
}

void TrailGuide::showFinger(const LevelStart& board, bool once) {
    GhostFinger* ghost = ghost_.get(finger);
    const SlotTable* slot = firstSlotWithoutTrail(board);
    if (!ghost || !slot) {
        return;
    }
    ghost->trace(board.*slot->leaderObject, trailOf(*slot), once);
}

void TrailGuide::start() {
    // The tutorial shows the finger from the start: along the level's own trail.
    const LevelStart* board = board_.get(levelStart);
    if (board && finger.activeSelf()) {
        showFinger(*board, false);
    }
}

bool TrailGuide::hint() {
    const LevelStart* board = board_.get(levelStart);
    // Checks everything showFinger needs first, so that true means the finger was really started.
    if (!board || !waitsForTrails(*board) || !ghost_.get(finger)) {
        return false;
    }
    showFinger(*board, true);
    return true;
}

void TrailGuide::update() {
    const LevelStart* board = board_.get(levelStart);
    if (!board) {
        return;
    }
    const InputState& input = world().input();
    const bool touched = input.pointerDown || input.pointerHeld;
    // Counts seconds since the last touch; a press or a held finger sets it back to 0.
    untouched_ = touched ? 0.0f : untouched_ + world().deltaTime();
    const bool drawing = anySlotDrawing(*board);
    if (drawing) {
        // The player has a leader in hand: the finger would only be in the way.
        finger.setActive(false);
        return;
    }
    if (!comesBack || !waitsForTrails(*board)) {
        return;
    }
    // The press has been routed by now: one that armed no leader (and was on no button) missed.
    const bool missed = input.pointerDown && !world().pointerHit().control.alive();
    const bool waited = untouched_ >= idleSeconds;
    const GhostFinger* ghost = ghost_.get(finger);
    // Calling trace every frame would reset its clock and freeze the finger at the press, so a
    // running loop is left alone. A one-time hint does not count as looping and may be replaced.
    const bool looping = finger.activeSelf() && ghost && !ghost->tracingOnce();
    if ((missed || waited) && !looping) {
        showFinger(*board, false);
    }
}

}  // namespace dw
