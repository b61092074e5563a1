#pragma once

#include <string>
#include <vector>

#include "app/lib/Autoplay.h"
#include "platform/scene/SceneObject.h"

namespace dw {

class LevelStart;

// Looks over one level as it was built, before anything moves, for what no loader can catch:
// the handles of its board and leaders land on objects with the right names and tags, the
// houses can be filled by the stickmen standing about, and the reference trails start on the
// leaders and end in their houses. Each finding is one sentence naming the object.
std::vector<std::string> auditLevel(SceneObject level, const LevelSolution* solution);

// The ghost finger's guide against the reference solution: HINT traces the guide's trails, so
// they must be the trails that win. Kept apart from auditLevel: a wrong guide does not stop
// the solution from being played.
std::vector<std::string> auditGuide(SceneObject level, const LevelSolution& solution);

// The level's board: on the level object or the first child that carries one.
LevelStart* boardOfLevel(SceneObject level);

// Straight trails from each leader of the level to the middle of its own house.
std::vector<DrawnTrail> straightTrails(SceneObject level);

}  // namespace dw
