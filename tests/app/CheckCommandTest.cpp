/*
 * Runs the `check` command on an assets folder built from shipped levels, most of them spoiled in
 * one respect, and looks for the matching finding in its output. `levelFrom` copies and changes a
 * level, `writeAssets` puts the copies and a matching scene into a scratch folder, and
 * DRIFTWALK_ASSETS points the command there. Later tests reuse that folder to check a single
 * entry, a sample, and a list with one unreadable file. The last test checks a shipped level as it
 * is.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/lib/Commands.h"
#include "app/lib/TextFile.h"
#include "support/AppTestSupport.h"

namespace dw {
namespace {

using test_support::runWith;
using test_support::TempDataDir;

const std::filesystem::path kData = DRIFTWALK_SOURCE_DIR "/data";

// A shipped level file under a new level name, changed by `change`.
std::string levelFrom(const std::string& shipped, const std::string& name,
                      void (*change)(nlohmann::json&)) {
    std::string text = readTextFile((kData / "levels" / (shipped + ".json")).string());
    // Every mention is renamed, inside object names and paths too, so that the copy agrees with
    // its new name. The search goes on behind the inserted name, so a new name that contained the
    // old one would not be replaced again.
    for (std::size_t at = text.find(shipped); at != std::string::npos;
         at = text.find(shipped, at + name.size())) {
        text.replace(at, shipped.size(), name);
    }
    nlohmann::json level = nlohmann::json::parse(text);
    change(level);
    return level.dump(1);
}

// One spoiled copy of a shipped level. `finding` is searched for as part of the output, so it may
// stop early, as the one for "Modest" does inside its bracket.
struct BrokenLevel {
    const char* name;
    const char* shipped;
    void (*change)(nlohmann::json&);
    const char* finding;  // empty: the level passes
};

// The order matters: the level at index i becomes entry i + 1, and tests below count on entry 1
// being "Sound", entry 2 "Lost" and entry 3 "Boasting".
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
             // Only the tag changes. The object keeps its name, and the expected message names the
             // tag that goes with it.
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
             // The braces make the JSON array [3, 0], which moves the last point of the trail and
             // leaves the rest of it alone.
             level["solution"]["trails"][0]["path"].back() = {3, 0};
         },
     .finding = "Astray: solution: the trail of Player1 does not end in its house"},
    {.name = "Unguided",
     .shipped = "Level02",
     .change =
         [](nlohmann::json& level) {
             level["objects"][0]["children"][0]["components"].erase("TrailGuide");
         },
     .finding = "Unguided: guide: the level carries no TrailGuide, so HINT shows nothing"},
    {.name = "Misguided",
     .shipped = "Level05",
     .change =
         [](nlohmann::json& level) {
             // HINT would show a trail other than the one that wins.
             level["objects"][0]["children"][0]["components"]["TrailGuide"]["trail2"] =
                 level["solution"]["trails"][0]["path"];
         },
     .finding = "Misguided: guide: trail2 is not the solution's trail of Player2"},
};

// The shipped scene with a level list of its own, in a folder the check reads instead.
void writeAssets(const TempDataDir& scratch) {
    nlohmann::json scene =
        nlohmann::json::parse(readTextFile((kData / "scenes/Game.json").string()));
    nlohmann::json files = nlohmann::json::array();
    // The first level is listed twice, as entry 0 and again as entry 1. This shifts the others up
    // by one and lets a test see how a repeated level is reported.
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
            // The entries are one more than kLevels, so its size is also the index of the last
            // one: 9 levels make entries 0 to 9.
            manager["lastLevel"] = std::size(kLevels);
            manager["nextCircleLevel"] = 1;
        }
    }
    scratch.write("assets/scenes/Game.json", scene.dump(1));
}

// All entries are checked in one run. Each spoiled level must show its finding in the output and
// its entry in the error line, while the sound one must show in neither.
TEST(CheckCommand, NamesEachLevelWhoseSolutionLosesOrWhoseMarksAndTagsAreWrong) {
    TempDataDir scratch("check");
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
        // The two spaces before the name matter: the line "entry 1 Sound: the same level as an
        // earlier entry" has just one there, so it does not count as a finding against the level.
        if (*level.finding == '\0') {
            EXPECT_EQ(out.find(std::string("  ") + level.name + ":"), std::string::npos) << out;
            continue;
        }
        EXPECT_NE(out.find(std::string("  ") + level.finding), std::string::npos)
            << level.name << " in:\n"
            << out;
        // Collects the entries in list order, as in "entry 2 Lost, entry 3 Boasting", because the
        // error line is compared whole.
        failing += (failing.empty() ? "" : ", ") + entry;
    }
    EXPECT_EQ(error, "driftwalk: check failed for " + failing + "\n");
    EXPECT_NE(out.find("entry 0 Sound ("), std::string::npos) << "entry 0 is checked first";
    EXPECT_NE(out.find("entry 1 Sound: the same level as an earlier entry"), std::string::npos);
}

struct Captured {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs one command with DRIFTWALK_ASSETS set to `assets` and returns its exit code and both output
// streams. The variable is cleared afterwards, so a value set before the call is not restored.
Captured runCaptured(const std::vector<std::string>& args, const std::filesystem::path& assets) {
    setenv("DRIFTWALK_ASSETS", assets.c_str(), 1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Captured ran;
    ran.code = runWith(args, runCommandLine);
    ran.out = testing::internal::GetCapturedStdout();
    ran.err = testing::internal::GetCapturedStderr();
    unsetenv("DRIFTWALK_ASSETS");
    return ran;
}

// Three runs over the same folder: a check of entry 1 alone and a played game must succeed, and
// only the check of the whole list meets the unreadable file.
TEST(CheckCommand, ABrokenLevelFileTroublesOnlyTheEntryThatPlaysIt) {
    TempDataDir scratch("check-one");
    writeAssets(scratch);
    // Entry 2 ("Lost") cannot even be parsed; entry 1 and the game's start never read it.
    scratch.write("assets/levels/Lost.json", "{\"objects\": [");
    const auto assets = scratch.path() / "assets";

    const Captured one = runCaptured({"driftwalk", "check", "--level", "1"}, assets);
    EXPECT_EQ(one.code, 0) << one.out << one.err;
    EXPECT_NE(one.out.find("entry 1 Sound ("), std::string::npos) << one.out;

    // Entry 1 is "Sound", an unchanged copy of Level01 apart from its name, so the shipped input
    // script for level 1 wins it too.
    const Captured played = runCaptured(
        {"driftwalk", "run", "--level", "1", "--data-dir", (scratch.path() / "saved").string(),
         "--input", (kData / "scripts/level1.json").string()},
        assets);
    EXPECT_EQ(played.code, 0) << played.err;
    EXPECT_NE(played.out.find("\"outcome\": \"win\""), std::string::npos) << played.out;

    // The full check must fail and name the file on its output and the entry in its error text.
    const Captured every = runCaptured({"driftwalk", "check"}, assets);
    EXPECT_EQ(every.code, 1);
    EXPECT_NE(every.out.find("levels/Lost.json"), std::string::npos) << every.out;
    // The entries after the broken one are still checked.
    EXPECT_NE(every.out.find("entry 3 Boasting ("), std::string::npos) << every.out;
    EXPECT_NE(every.err.find("entry 2"), std::string::npos) << every.err;
}

// With 9 levels the entries run from 0 to 9, and a sample of 3 must check 0, 5 and 9, the middle
// one being (9 + 1) / 2.
TEST(CheckCommand, ASampleChecksEntriesSpreadOverTheListFirstAndLastIncluded) {
    TempDataDir scratch("check-sample");
    writeAssets(scratch);
    const int last = static_cast<int>(std::size(kLevels));
    const Captured sampled =
        runCaptured({"driftwalk", "check", "--sample", "3"}, scratch.path() / "assets");
    std::vector<std::string> checked;
    for (int entry = 0; entry <= last; ++entry) {
        // The space after the number keeps entry 1 from matching "entry 10" should the list grow.
        if (sampled.out.find("entry " + std::to_string(entry) + " ") != std::string::npos) {
            checked.push_back(std::to_string(entry));
        }
    }
    EXPECT_EQ(checked,
              (std::vector<std::string>{"0", std::to_string((last + 1) / 2), std::to_string(last)}))
        << sampled.out;
}

// No folder is given here, so the command finds its data by the ordinary lookup. Level02 passes
// although straight trails lose on it, as losing that way is a fault only in a level not marked as
// needing bent routes.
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
