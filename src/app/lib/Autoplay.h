#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Math.h"
#include "platform/scene/SceneFile.h"

namespace dw {

// One leader's trail as a finger draws it: press the leader, drag over these ground points.
struct DrawnTrail {
    std::string leader;
    std::vector<Vec2> path;  // (x, z)
};

// What a level file says about how it is won:
// "solution": {"trails": [{"leader": "Player1", "path": [[x, z], ...]}, ...],
//              "needsBentRoutes": true}
// needsBentRoutes claims that straight trails from each leader to its house cannot win.
struct LevelSolution {
    std::string file;
    std::vector<DrawnTrail> trails;
    bool needsBentRoutes = false;
};

// Input scripts made from the reference solutions that level files carry.
class Autoplay {
public:
    // The named level's solution, or nothing when its file has none. Throws LoadError for a
    // malformed solution.
    static std::optional<LevelSolution> solution(const SceneFile& file,
                                                 const std::string& levelName);
    // The script that draws these trails one after the other and, unless told not to, waits
    // for the outcome.
    static nlohmann::json script(const std::vector<DrawnTrail>& trails, float frameDt,
                                 bool waitForOutcome = true);
    // The script that plays the named level's solution and waits for the outcome, or nothing
    // when the level has no solution. Throws LoadError for a malformed solution.
    static std::optional<nlohmann::json> script(const SceneFile& file, const std::string& levelName,
                                                float frameDt);
};

}  // namespace dw
