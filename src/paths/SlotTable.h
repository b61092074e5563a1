#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "level/LevelStart.h"
#include "platform/scene/SceneObject.h"

namespace dw {

class DrawingController;
class Hand;

// Everything that tells one player slot from another: its names, tags, board fields and the
// controller class its leader carries. Slot 1's leader is named "Player1" but tagged "Player".
struct SlotTable {
    std::int32_t number;
    std::string_view leaderName;
    std::string_view leaderTag;
    std::string_view houseTag;
    std::string_view stickmanTag;
    std::string_view followerTag;
    std::string LevelStart::*pathStatus;
    bool LevelStart::*finish;
    std::int32_t LevelStart::*finishCount;
    std::int32_t LevelStart::*blockControl;
    SceneObject LevelStart::*leaderObject;
    bool Hand::*handFlag;
    bool hidesTutorialFinger;
    DrawingController* (*controllerOn)(SceneObject leader);
};

const std::array<SlotTable, 4>& slotTables();
// Slots are numbered 1 to 4; any other number names no slot.
const SlotTable* slotNumbered(std::int32_t number);
const SlotTable* slotOfLeaderName(const std::string& name);

}  // namespace dw
