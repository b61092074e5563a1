// Which level files a load of the scene "Game" reads: those of the levels the level manager can
// show from the saved progress, not the whole list.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/scene/TemplateDesc.h"

namespace dw {

// The manager's entries as the scene file gives them, and the files it lists.
struct LevelList {
    std::vector<std::string> entries;  // level object per entry of the manager's list
    int lastLevel = 0;
    int nextCircleLevel = 0;
    std::vector<std::string> files;  // the scene's "levels"
    bool found = false;              // the scene has a level manager with a list

    static LevelList of(const Json& scene);
    // Each entry's object stands alone in the file named after it (levels/Level05.json holds
    // Level05); only then can a file be left unread without losing what an entry shows.
    bool filesNamedAfterLevels() const;
};

// The level objects that may be shown when the scene loads with these saved values: the saved
// entry, entry 1 on a first run (the manager then saves level 1), and, for an index outside
// the list, the first entry the manager falls back to.
std::set<std::string> levelsShownFrom(const LevelList& list, int savedLevel, bool firstRun);

}  // namespace dw
