// The daily level: one level a day, drawn by the generator from the UTC date and proven by the
// solver, played in a scene of its own so the player's progress is never touched.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace dw {

// The scene name the level manager asks for when the player picks the daily level.
inline constexpr const char* kDailySceneName = "Daily";
// The level object's name inside the daily scene.
inline constexpr const char* kDailyLevelName = "Daily";

// The UTC date of `when` as yyyymmdd (20270103): the seed, the same on every machine that day.
std::int32_t dailyDateOf(std::time_t when);

// The level file of the day `date` (yyyymmdd): the generator's first kept level for that seed
// under a fixed candidate budget, so it comes out byte for byte the same everywhere. Nullopt
// when no drawn layout is won within the budget. Throws LoadError when the assets are unusable.
std::optional<nlohmann::ordered_json> dailyLevelFile(std::int32_t date,
                                                     const std::filesystem::path& assets);

// The text of the scene "Daily": the scene file `sceneFile` (inside `assets`) with its level
// list replaced by the one daily level, and the level manager told it plays the daily.
std::string dailySceneText(const std::filesystem::path& assets, const std::string& sceneFile,
                           const nlohmann::ordered_json& levelFile);

}  // namespace dw
