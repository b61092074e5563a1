/*
 * Checks which level files a load has to read, worked out from a scene's JSON alone, with no game
 * running. A small scene is built, LevelList::of turns it into a list, and levelsShownFrom picks
 * level names from it by the saved index. The second test covers the lists for which a choice by
 * name cannot be made.
 */
#include <gtest/gtest.h>

#include "app/lib/PlayedLevels.h"

namespace dw {
namespace {

Json sceneWith(const Json& files, const Json& entries) {
    return {
        {"levels", files},
        {"objects",
         Json::array({{{"name", "Manager"},
                       {"components",
                        {{"ManagerLevels",
                          {{"levels", entries}, {"lastLevel", 3}, {"nextCircleLevel", 2}}}}}}})}};
}

const Json kFiles = Json::array({"levels/A.json", "levels/B.json", "levels/C.json"});
// A stands at indexes 0 and 1, so index 2 (nextCircleLevel) is B and index 3 (lastLevel) is C.
const Json kEntries = Json::array({"A", "A", "B", "C"});

struct Shown {
    const char* name;
    int saved;
    bool firstRun;
    std::set<std::string> read;
};

TEST(PlayedLevels, ALoadReadsTheLevelTheManagerWillShowAndNoOther) {
    const LevelList list = LevelList::of(sceneWith(kFiles, kEntries));
    ASSERT_TRUE(list.filesNamedAfterLevels());
    const Shown cases[] = {
        {.name = "the saved entry", .saved = 3, .firstRun = false, .read = {"C"}},
        {.name = "entry 1 on a first run", .saved = 0, .firstRun = true, .read = {"A"}},
        {.name = "the circle's start for an index past the list",
         .saved = 9,
         .firstRun = false,
         .read = {"B"}},
        {.name = "the circle's start for a negative index",
         .saved = -1,
         .firstRun = false,
         .read = {"B"}},
    };
    for (const Shown& each : cases) {
        EXPECT_EQ(levelsShownFrom(list, each.saved, each.firstRun), each.read) << each.name;
    }
}

TEST(PlayedLevels, ListsWhoseFilesAreNotNamedAfterTheirLevelsAreReadWhole) {
    // One entry names no file, then two files share the name A, then there is no manager to list
    // entries.
    EXPECT_FALSE(
        LevelList::of(sceneWith(kFiles, Json::array({"A", "Elsewhere"}))).filesNamedAfterLevels());
    EXPECT_FALSE(LevelList::of(sceneWith(Json::array({"a/A.json", "b/A.json"}), kEntries))
                     .filesNamedAfterLevels());
    EXPECT_FALSE(LevelList::of(Json::object({{"levels", kFiles}})).filesNamedAfterLevels());
}

}  // namespace
}  // namespace dw
