#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/loop/Runtime.h"

namespace dw {

class LevelStart;
class ManagerLevels;
class SnowGround;

// Reads the running game the way a tester looks at it: which level is shown, its board,
// the house labels and whether the win or loss window is open.
class LevelProbe {
public:
    explicit LevelProbe(Runtime& runtime) : runtime_(runtime) {}

    ManagerLevels* manager() const;
    // Index in the manager's list of the level object that is shown.
    std::optional<int> shownLevel() const;
    SceneObject shownLevelObject() const;
    LevelStart* board() const;
    // "win", "lose" or "none", by the window that is open.
    std::string outcome() const;
    nlohmann::ordered_json boardFields() const;
    std::vector<std::string> houseLabels() const;
    std::string totals() const;
    // Every label of the scene by object path, and the shown interface panels.
    nlohmann::ordered_json labels() const;
    std::vector<std::string> shownPanels() const;
    SnowGround* snowGround() const;
    // The shown level's snow trails: on, the switch-off latch, the stamps of each tracker and
    // how many texels of the path texture are pressed (read from the headless GPU).
    nlohmann::ordered_json snow() const;

private:
    Runtime& runtime_;
};

}  // namespace dw
