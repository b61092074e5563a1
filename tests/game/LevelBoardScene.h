#pragma once

#include <cstdint>
#include <string>

#include "LevelTestScene.h"
#include "level/LevelStart.h"

namespace dw::test {

// One slot's part of the board, plus its controller's crowd counters.
struct SlotState {
    bool finish = false;
    std::int32_t count = 0;
    std::int32_t needs = 0;
    std::int32_t collected = 0;
    std::int32_t lost = 0;
    std::string path = " ";
};

// A game whose level 1 holds a board, the four leaders with their slots' drawing controllers
// (switched off: only their counters matter here), the house and totals labels and a tutorial
// window. Labels start out reading "untouched".
void addBoardGame(Runtime& runtime, std::int32_t allPlayers, bool tutorial = false);

LevelStart& boardOf(Runtime& runtime);
// Slots 1 to 4.
void setSlot(Runtime& runtime, int slot, const SlotState& state);
std::string houseLabel(Runtime& runtime, int slot);
std::string totalsLabel(Runtime& runtime, const std::string& name);

}  // namespace dw::test
