#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/lib/Commands.h"
#include "app/lib/TextFile.h"
#include "support/AppTestSupport.h"

namespace dw {
namespace {

using test_support::runWith;
using test_support::ScratchDir;

const std::filesystem::path kData = DRIFTWALK_SOURCE_DIR "/data";

// A shipped level file under a new level name, changed by `change`.
std::string levelFrom(const std::string& shipped, const std::string& name,
                      void (*change)(nlohmann::json&)) {
    std::string text = readTextFile((kData / "levels" / (shipped + ".json")).string());
    for (std::size_t at = text.find(shipped); at != std::string::npos;
         at = text.find(shipped, at + name.size())) {
        text.replace(at, shipped.size(), name);
    }
    nlohmann::json level = nlohmann::json::parse(text);
    change(level);
    return level.dump(1);
}

struct BrokenLevel {
    const char* name;
    const char* shipped;
    void (*change)(nlohmann::json&);
    const char* finding;  // empty: the level passes
};

const BrokenLevel kLevels[] = {
    {.name = "Sound", .shipped = "Level01", .change = [](nlohmann::json&) {}, .finding = ""},
    {.name = "Lost",
     .shipped = "Level02",
     .change =
         [](nlohmann::json& level) {
             // Straight to the house, past both stickmen: the house stays short.
             auto& path = level["solution"]["trails"][0]["path"];
             path = nlohmann::json::array({path.front(), path.back()});
         },
     .finding = "Lost: the reference solution does not win: lose"},
    {.name = "Boasting",
     .shipped = "Level01",
     .change = [](nlohmann::json& level) { level["solution"]["needsBentRoutes"] = true; },
     .finding = "Boasting: marked as needing bent routes, but straight trails win"},
    {.name = "Modest",
     .shipped = "Level02",
     .change = [](nlohmann::json& level) { level["solution"]["needsBentRoutes"] = false; },
     .finding = "Modest: straight trails do not win (lose"},
    {.name = "Mistagged",
     .shipped = "Level02",
     .change =
         [](nlohmann::json& level) {
             for (auto& object : level["objects"][0]["children"]) {
                 if (object["name"] == "Stickman1_0") {
                     object["tag"] = "Stickman2";
                 }
             }
         },
     .finding = "Mistagged: Mistagged/Stickman1_0: tagged \"Stickman2\", expected \"Stickman1\""},
    {.name = "Greedy",
     .shipped = "Level02",
     .change =
         [](nlohmann::json& level) {
             level["objects"][0]["children"][0]["components"]["LevelStart"]["finish1Needs"] = 5;
         },
     .finding = "Greedy: house 1: needs 5, but its leader can bring 1 to 3"},
    {.name = "Astray",
     .shipped = "Level01",
     .change =
         [](nlohmann::json& level) {
             level["solution"]["trails"][0]["path"].back() = {3, 0};
         },
     .finding = "Astray: solution: the trail of Player1 does not end in its house"},
};

// The shipped scene with a level list of its own, in a folder the check reads instead.
void writeAssets(const ScratchDir& scratch) {
    nlohmann::json scene =
        nlohmann::json::parse(readTextFile((kData / "scenes/Game.json").string()));
    nlohmann::json files = nlohmann::json::array();
    nlohmann::json entries = nlohmann::json::array({kLevels[0].name});
    for (const BrokenLevel& level : kLevels) {
        const std::string file = std::string("levels/") + level.name + ".json";
        scratch.write("assets/" + file, levelFrom(level.shipped, level.name, level.change));
        files.push_back(file);
        entries.push_back(level.name);
    }
    scene["levels"] = files;
    for (auto& object : scene["objects"]) {
        if (object["name"] == "Manager") {
            auto& manager = object["components"]["ManagerLevels"];
            manager["levels"] = entries;
            manager["lastLevel"] = std::size(kLevels);
            manager["nextCircleLevel"] = 1;
        }
    }
    scratch.write("assets/scenes/Game.json", scene.dump(1));
}

TEST(CheckCommand, NamesEachLevelWhoseSolutionLosesOrWhoseMarksAndTagsAreWrong) {
    ScratchDir scratch("check");
    writeAssets(scratch);
    setenv("DRIFTWALK_ASSETS", (scratch.path() / "assets").c_str(), 1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = runWith({"driftwalk", "check"}, runCommandLine);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string error = testing::internal::GetCapturedStderr();
    unsetenv("DRIFTWALK_ASSETS");

    EXPECT_EQ(code, 1);
    std::string failing;
    for (std::size_t i = 0; i < std::size(kLevels); ++i) {
        const BrokenLevel& level = kLevels[i];
        const std::string entry = "entry " + std::to_string(i + 1) + " " + level.name;
        if (*level.finding == '\0') {
            EXPECT_EQ(out.find(std::string("  ") + level.name + ":"), std::string::npos) << out;
            continue;
        }
        EXPECT_NE(out.find(std::string("  ") + level.finding), std::string::npos)
            << level.name << " in:\n"
            << out;
        failing += (failing.empty() ? "" : ", ") + entry;
    }
    EXPECT_EQ(error, "driftwalk: check failed for " + failing + "\n");
    EXPECT_NE(out.find("entry 0 Sound ("), std::string::npos) << "entry 0 is checked first";
    EXPECT_NE(out.find("entry 1 Sound: the same level as an earlier entry"), std::string::npos);
}

TEST(CheckCommand, ShippedLevelsPassOneByOne) {
    testing::internal::CaptureStdout();
    const int code = runWith({"driftwalk", "check", "--level", "2"}, runCommandLine);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("entry 2 Level02 (collect stickmen"), std::string::npos) << out;
    EXPECT_NE(out.find("straight trails lose"), std::string::npos) << out;
}

}  // namespace
}  // namespace dw
