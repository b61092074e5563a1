#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "level/ManagerLevels.h"
#include "platform/loop/Runtime.h"

namespace dw::test {

// Frames of 1/64 s add up exactly, so "after n seconds" means the same frame on every machine.
constexpr float kFrame = 1.0f / 64.0f;

// Shape of the scene "Game" built in code: the settings object, the level manager (hidden
// until the settings object shows it) with its interface, and plain hidden level objects.
struct GameSceneShape {
    int levelCount = 21;
    std::int32_t lastLevel = 20;
    std::int32_t nextCircleLevel = 5;
    // 0: no DeleteAll; -1: made before the settings object; 1: after it.
    int deleteAllOrder = 0;
    // Puts what a level holds under its (hidden) level object.
    std::function<void(Runtime&, SceneObject level, int index)> fillLevel;
};

void addGameScene(Runtime& runtime, GameSceneShape shape = {});

void runSeconds(Runtime& runtime, double seconds);
// Loads "Game" and runs until the level manager has run its set-up.
void loadAndStartGame(Runtime& runtime);

ManagerLevels& managerOf(Runtime& runtime);
bool shown(Runtime& runtime, const std::string& path);
// Indexes of the level objects that are shown.
std::vector<int> shownLevels(Runtime& runtime);
std::string levelLabel(Runtime& runtime);

using Event = std::pair<ProgressionStatus, std::string>;

}  // namespace dw::test
