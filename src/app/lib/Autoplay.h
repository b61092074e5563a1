#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/SceneFile.h"

namespace dw {

// Input scripts made from the reference solutions that level files carry:
// "solution": {"trails": [{"leader": "Player1", "path": [[x, z], ...]}, ...]}
class Autoplay {
public:
    // The script that plays the named level's solution and waits for the outcome, or nothing
    // when the level has no solution. Throws LoadError for a malformed solution.
    static std::optional<nlohmann::json> script(const SceneFile& file, const std::string& levelName,
                                                float frameDt);
};

}  // namespace dw
