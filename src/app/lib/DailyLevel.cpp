#include "app/lib/DailyLevel.h"

#include "app/lib/Generator.h"
#include "app/lib/TextFile.h"
#include "platform/scene/SceneFile.h"

namespace dw {

namespace {

using Ordered = nlohmann::ordered_json;

// The generator's own budget per solve: every search ends by this count, never by the clock.
constexpr std::int64_t kDailyCandidates = 600;
// Few difficulty samples: the day's level needs a proof that it can be won, not a rating,
// and the samples are most of a solve's time (the player waits for it).
constexpr int kDailySamples = 4;
// Layouts drawn for the day before giving up on it.
constexpr int kDailyAttempts = 40;
// Draws solved side by side: the first kept one ends the search, so more would mostly be
// thrown away. The result does not depend on it.
constexpr int kDailyThreads = 2;

}  // namespace

std::int32_t dailyDateOf(std::time_t when) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    return (utc.tm_year + 1900) * 10000 + (utc.tm_mon + 1) * 100 + utc.tm_mday;
}

std::optional<Ordered> dailyLevelFile(std::int32_t date, const std::filesystem::path& assets) {
    GenerateOptions options;
    options.seed = static_cast<std::uint64_t>(date);
    options.count = 1;
    options.solverCandidates = kDailyCandidates;
    options.solverSamples = kDailySamples;
    options.attemptsPerLevel = kDailyAttempts;
    options.threads = kDailyThreads;
    const GenerateSummary summary = generateLevels(options, assets);
    if (summary.kept.empty()) {
        return std::nullopt;
    }
    const GeneratedLevel& kept = summary.kept.front();
    // Named apart from the shipped levels, so nothing in the scene mistakes it for one of them.
    return levelFileOf(kDailyLevelName, kept.layout, kept.file.value("idea", ""), "",
                       kept.solved.trails, kept.solved.needsBentRoutes);
}

std::string dailySceneText(const std::filesystem::path& assets, const std::string& sceneFile,
                           const Ordered& levelFile) {
    const std::string path = assetPath(assets, sceneFile, sceneFile, "/").string();
    Ordered scene = Ordered::parse(readTextFile(path));
    scene["levels"] = Ordered::array();
    Ordered& objects = scene["objects"];
    bool found = false;
    for (Ordered& object : objects) {
        if (!object.contains("components") || !object["components"].contains("ManagerLevels")) {
            continue;
        }
        Ordered& manager = object["components"]["ManagerLevels"];
        manager["levels"] = Ordered::array({kDailyLevelName});
        manager["lastLevel"] = 0;
        manager["nextCircleLevel"] = 0;
        manager["daily"] = true;
        found = true;
    }
    if (!found) {
        throw LoadError(sceneFile, "/objects", "expected a level manager to play the daily level");
    }
    for (const Ordered& object : levelFile.at("objects")) {
        objects.push_back(object);
    }
    return scene.dump();
}

}  // namespace dw
