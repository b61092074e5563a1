// The shipped scene with a fixed sample of its levels, for the tests that play the whole cycle
// in one run (autoplay, traces): `check` plays every shipped level once, these play the sample.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace dw::test_support {

struct SampledLevels {
    std::filesystem::path assets;  // give it to --assets
    int lastLevel = 0;
    int nextCircleLevel = 0;
};

// The hand-made levels (entries 1 to 17), every tenth generated level after them and the last,
// in their shipped order, written under `folder`; the cycle replays from the first sampled
// entry at or after the shipped restart.
inline SampledLevels writeSampledLevels(const std::filesystem::path& folder) {
    constexpr int kHandMade = 17;
    constexpr int kEvery = 10;
    const std::filesystem::path data = DRIFTWALK_SOURCE_DIR "/data";
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(data / "scenes/Game.json"));
    SampledLevels sampled;
    sampled.assets = folder / "assets";
    std::filesystem::remove_all(sampled.assets);
    std::filesystem::create_directories(sampled.assets / "levels");
    std::filesystem::create_directories(sampled.assets / "scenes");
    for (const auto& other : std::filesystem::directory_iterator(data / "scenes")) {
        if (other.path().filename() != "Game.json") {
            std::filesystem::copy_file(other.path(),
                                       sampled.assets / "scenes" / other.path().filename());
        }
    }
    for (auto& object : scene["objects"]) {
        if (object["name"] != "Manager") {
            continue;
        }
        auto& manager = object["components"]["ManagerLevels"];
        const auto entries = manager["levels"];
        const int last = manager["lastLevel"];
        const int circle = manager["nextCircleLevel"];
        nlohmann::json kept = nlohmann::json::array();
        nlohmann::json files = nlohmann::json::array();
        for (int entry = 0; entry < static_cast<int>(entries.size()); ++entry) {
            const bool take =
                entry <= kHandMade || (entry - kHandMade - 1) % kEvery == 0 || entry == last;
            if (!take) {
                continue;
            }
            if (entry >= circle && sampled.nextCircleLevel == 0) {
                sampled.nextCircleLevel = static_cast<int>(kept.size());
            }
            const std::string name = entries[static_cast<std::size_t>(entry)];
            kept.push_back(name);
            if (entry > 0) {
                files.push_back("levels/" + name + ".json");
                std::filesystem::copy_file(data / "levels" / (name + ".json"),
                                           sampled.assets / "levels" / (name + ".json"));
            }
        }
        sampled.lastLevel = static_cast<int>(kept.size()) - 1;
        manager["levels"] = kept;
        manager["lastLevel"] = sampled.lastLevel;
        manager["nextCircleLevel"] = sampled.nextCircleLevel;
        scene["levels"] = files;
    }
    std::ofstream(sampled.assets / "scenes/Game.json") << scene.dump(1);
    return sampled;
}

}  // namespace dw::test_support
