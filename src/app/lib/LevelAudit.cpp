/*
 * Compares a built level with its slot tables and its reference solution, and turns each mismatch
 * into one line of text. auditLevel finds the board first, since slots, houses and trails are all
 * reached through it. It then counts the waiting stickmen, checks each slot against that count,
 * and last holds the solution's trails against the leaders and houses. auditGuide and
 * straightTrails look the board up for themselves, so they do not need auditLevel to have run.
 * Findings come out in the order the checks ran.
 */
#include "app/lib/LevelAudit.h"

#include <cmath>
#include <functional>

#include "crowd/MouseNaviEnemy.h"
#include "crowd/Stickman.h"
#include "level/LevelStart.h"
#include "level/SlotTable.h"
#include "paths/DrawingController.h"
#include "paths/TrailGuide.h"

namespace dw {

namespace {

// A press lands on the leader's sphere; a release counts inside the house's box.
constexpr float kPressReach = 0.6f;
// Applied to x and z separately, so the box is 2 by 2 units: a trail ending 0.9 off on both axes
// counts, though it is about 1.27 from the middle.
constexpr float kHouseReach = 1.0f;

// Goes depth first, with a parent before its children, so a caller that keeps its first hit
// prefers the root's own component to one further down.
void eachObject(SceneObject root, const std::function<void(SceneObject)>& visit) {
    visit(root);
    for (const SceneObject& child : root.children()) {
        eachObject(child, visit);
    }
}

// A trail point's y is the world's z; height is left out.
float groundDistance(Vec2 point, Vec3 world) {
    return std::hypot(point.x - world.x, point.y - world.z);
}

// An object counts as within itself. The climb ends when parent() gives a handle that is not
// alive, so a dead `object` is within nothing.
bool within(SceneObject object, SceneObject level) {
    for (SceneObject at = object; at.alive(); at = at.parent()) {
        if (at == level) {
            return true;
        }
    }
    return false;
}

struct Findings {
    std::vector<std::string> lines;
    void add(const std::string& line) { lines.push_back(line); }
};

// The link is checked from both ends: the controller lists the follower, and the follower's
// MouseNaviEnemy must name the same leader back. One follower can give two findings, for its tag
// and for its leader.
void auditFollowers(const SlotTable& slot, const DrawingController& controller, SceneObject leader,
                    Findings& found) {
    for (const SceneObject& follower : controller.enemies) {
        if (!follower.alive()) {
            found.add(std::string(slot.leaderName) + ": a follower handle points at nothing");
            continue;
        }
        if (follower.tag() != slot.followerTag) {
            found.add(follower.path() + ": tagged \"" + follower.tag() + "\", expected \"" +
                      std::string(slot.followerTag) + "\"");
        }
        const auto* walker = follower.get<MouseNaviEnemy>();
        if (!walker || !(walker->playerObject == leader)) {
            found.add(follower.path() + ": does not follow " + leader.path());
        }
    }
}

// A missing leader or controller ends the check of the slot, because everything later is read
// through them. Other mismatches are noted and the check goes on, so one run can show several.
void auditSlot(const SlotTable& slot, const LevelStart& board, SceneObject level,
               int stickmenStanding, Findings& found) {
    const std::string name(slot.leaderName);
    // The slot table holds pointers to LevelStart members, which lets the same code read the
    // leader and the needs of whichever slot it is given.
    const SceneObject leader = board.*slot.leaderObject;
    if (!leader.alive() || !within(leader, level)) {
        found.add("board: slot " + std::to_string(slot.number) + " has no leader in the level");
        return;
    }
    if (leader.name() != slot.leaderName || leader.tag() != slot.leaderTag) {
        found.add(leader.path() + ": named \"" + leader.name() + "\" and tagged \"" + leader.tag() +
                  "\", expected \"" + name + "\" and \"" + std::string(slot.leaderTag) + "\"");
    }
    const DrawingController* controller = controllerOf(leader, slot);
    if (!controller) {
        found.add(leader.path() + ": carries no drawing controller of slot " +
                  std::to_string(slot.number));
        return;
    }
    if (!(controller->levelStart == board.object())) {
        found.add(leader.path() + ": levelStart is not the level's board");
    }
    if (!controller->build.alive() || controller->build.tag() != slot.houseTag) {
        found.add(leader.path() + ": build is not a house tagged \"" + std::string(slot.houseTag) +
                  "\"");
    }
    auditFollowers(slot, *controller, leader, found);
    // The leader counts as one; beyond that, the smaller of the stickmen standing and the
    // followers listed is the limit. With 3 stickmen and 5 followers it can bring 1 + 3 = 4, so
    // needs of 1 to 4 pass and 5 is reported. With no stickmen only 1 passes.
    const int needs = board.*slot.finishNeeds;
    const int reachable =
        1 + std::min(stickmenStanding, static_cast<int>(controller->enemies.size()));
    if (needs < 1 || needs > reachable) {
        found.add("house " + std::to_string(slot.number) + ": needs " + std::to_string(needs) +
                  ", but its leader can bring 1 to " + std::to_string(reachable));
    }
}

// The waiting stickmen of each slot, counted; a misplaced or mislabelled one is reported.
std::vector<int> countStickmen(SceneObject level, const LevelStart& board, Findings& found) {
    // Index 0 is slot 1. Four entries are enough because auditLevel has already held allPlayers to
    // 1 to 4.
    std::vector<int> standing(4, 0);
    eachObject(level, [&](SceneObject object) {
        const auto* waiting = object.get<Stickman>();
        if (!waiting) {
            return;
        }
        const SlotTable* slot = slotNumbered(waiting->stickman);
        if (!slot || slot->number > board.allPlayers) {
            found.add(object.path() + ": waits for slot " + std::to_string(waiting->stickman) +
                      ", which the level does not have");
            return;
        }
        // A wrong tag or board is reported but the stickman is still counted, so the mistake does
        // not show up a second time as a house that cannot be filled.
        if (object.tag() != slot->stickmanTag) {
            found.add(object.path() + ": tagged \"" + object.tag() + "\", expected \"" +
                      std::string(slot->stickmanTag) + "\"");
        }
        if (!(waiting->levelStart == board.object())) {
            found.add(object.path() + ": levelStart is not the level's board");
        }
        ++standing[static_cast<std::size_t>(slot->number - 1)];
    });
    return standing;
}

void auditTrails(const LevelSolution& solution, const LevelStart& board, Findings& found) {
    std::vector<int> drawn(4, 0);
    for (const DrawnTrail& trail : solution.trails) {
        const SlotTable* slot = slotOfLeaderName(trail.leader);
        if (!slot || slot->number > board.allPlayers) {
            found.add("solution: no leader \"" + trail.leader + "\" in the level");
            continue;
        }
        // Counted before the leader and house are looked at, so a slot already reported as broken
        // is not also reported as lacking a trail.
        ++drawn[static_cast<std::size_t>(slot->number - 1)];
        const SceneObject leader = board.*slot->leaderObject;
        const DrawingController* controller =
            leader.alive() ? controllerOf(leader, *slot) : nullptr;
        if (!controller || !controller->build.alive()) {
            continue;  // reported with the slot
        }
        // This is distance on the ground, not a box: a start 0.5 off in x and 0.4 off in z is
        // about 0.64 away, just past the 0.6 allowed.
        if (groundDistance(trail.path.front(), leader.position()) > kPressReach) {
            found.add("solution: the trail of " + trail.leader + " does not start on its leader");
        }
        const Vec3 house = controller->build.position();
        const Vec2 end = trail.path.back();
        if (std::abs(end.x - house.x) > kHouseReach || std::abs(end.y - house.z) > kHouseReach) {
            found.add("solution: the trail of " + trail.leader + " does not end in its house");
        }
    }
    // Catches a slot with no trail as well as one with two or more. Trails of unknown leaders were
    // not counted above.
    for (int slot = 1; slot <= board.allPlayers; ++slot) {
        if (drawn[static_cast<std::size_t>(slot - 1)] != 1) {
            found.add("solution: expected one trail for Player" + std::to_string(slot) + ", got " +
                      std::to_string(drawn[static_cast<std::size_t>(slot - 1)]));
        }
    }
}

}  // namespace

// eachObject cannot be stopped early, so later objects are still visited and the test on `board`
// keeps the first hit. The result is null when no object carries a board.
LevelStart* boardOfLevel(SceneObject level) {
    LevelStart* board = nullptr;
    eachObject(level, [&](SceneObject object) {
        if (!board) {
            board = object.get<LevelStart>();
        }
    });
    return board;
}

std::vector<std::string> auditLevel(SceneObject level, const LevelSolution* solution) {
    Findings found;
    const LevelStart* board = boardOfLevel(level);
    if (!board) {
        return {level.path() + ": holds no level state board"};
    }
    // Has to come before anything is indexed by slot: the tallies in countStickmen and auditTrails
    // have four entries, and an allPlayers of 5 would send the last loop of auditTrails past the
    // end.
    if (board->allPlayers < 1 || board->allPlayers > 4) {
        return {"board: allPlayers is " + std::to_string(board->allPlayers) + ", expected 1 to 4"};
    }
    const std::vector<int> standing = countStickmen(level, *board, found);
    for (const SlotTable& slot : slotTables()) {
        if (slot.number <= board->allPlayers) {
            auditSlot(slot, *board, level, standing[static_cast<std::size_t>(slot.number - 1)],
                      found);
        }
    }
    // A missing solution is itself a finding, so an empty result means there was one.
    // LevelCheck::check relies on this when it reads the solution.
    if (!solution) {
        found.add("level file: no reference solution");
    } else {
        auditTrails(*solution, *board, found);
    }
    return found.lines;
}

// HINT and the ghost finger trace the guide's trails: they must be the trails that win.
std::vector<std::string> auditGuide(SceneObject level, const LevelSolution& solution) {
    Findings found;
    const LevelStart* board = boardOfLevel(level);
    if (!board) {
        return {};  // reported by auditLevel
    }
    const TrailGuide* guide = nullptr;
    eachObject(level, [&](SceneObject object) {
        if (!guide) {
            guide = object.get<TrailGuide>();
        }
    });
    if (!guide) {
        found.add("guide: the level carries no TrailGuide, so HINT shows nothing");
        return found.lines;
    }
    // The order matters, as slot n is looked up at index n - 1.
    const std::vector<Vec2>* guided[] = {&guide->trail1, &guide->trail2, &guide->trail3,
                                         &guide->trail4};
    // Goes by the solution's trails, so a guide trail of a slot that the solution leaves out is
    // not compared here.
    for (const DrawnTrail& trail : solution.trails) {
        const SlotTable* slot = slotOfLeaderName(trail.leader);
        if (!slot || slot->number > board->allPlayers) {
            continue;  // reported with the trails
        }
        const std::vector<Vec2>& shown = *guided[slot->number - 1];
        // The point counts must agree first, which keeps the index inside both lists. The loop
        // then stops at the first point that is 0.001 or more off on either axis: 1.2504 matches
        // 1.25, but 1.252 does not.
        bool same = shown.size() == trail.path.size();
        for (std::size_t i = 0; same && i < shown.size(); ++i) {
            same = std::abs(shown[i].x - trail.path[i].x) < 0.001f &&
                   std::abs(shown[i].y - trail.path[i].y) < 0.001f;
        }
        if (!same) {
            found.add("guide: trail" + std::to_string(slot->number) +
                      " is not the solution's trail of " + trail.leader);
        }
    }
    return found.lines;
}

// Slots without a live leader, controller or house are left out silently, so there may be fewer
// trails than players. Each trail is just two ground points: a leader at x 1, z -4 with a house at
// x 1, z 5 gives (1, -4) and (1, 5).
std::vector<DrawnTrail> straightTrails(SceneObject level) {
    std::vector<DrawnTrail> trails;
    const LevelStart* board = boardOfLevel(level);
    if (!board) {
        return trails;
    }
    for (const SlotTable& slot : slotTables()) {
        if (slot.number > board->allPlayers) {
            continue;
        }
        const SceneObject leader = board->*slot.leaderObject;
        const DrawingController* controller = leader.alive() ? controllerOf(leader, slot) : nullptr;
        if (!controller || !controller->build.alive()) {
            continue;
        }
        const Vec3 from = leader.position();
        const Vec3 to = controller->build.position();
        trails.push_back({std::string(slot.leaderName), {{from.x, from.z}, {to.x, to.z}}});
    }
    return trails;
}

}  // namespace dw
