#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "level/LevelStart.h"
#include "platform/scene/SceneObject.h"

namespace dw {

// Everything that tells one player slot from another: its names and tags, and where it keeps
// its part of the level state board. Slot 1's leader is named "Player1" but tagged "Player";
// `leaderTag` is also what the slot's path status reads once its trail is accepted.
struct SlotTable {
    std::int32_t number;
    std::string_view leaderName;
    std::string_view leaderTag;
    std::string_view houseTag;
    std::string_view stickmanTag;
    std::string_view followerTag;
    std::string LevelStart::*pathStatus;
    std::int32_t LevelStart::*blockControl;
    bool LevelStart::*finish;
    std::int32_t LevelStart::*finishCount;
    std::int32_t LevelStart::*finishNeeds;
    Ref<RichLabel> LevelStart::*houseLabel;
    SceneObject LevelStart::*leaderObject;
    bool hidesTutorialFinger;
};

const std::array<SlotTable, 4>& slotTables();
// Slots are numbered 1 to 4; any other number names no slot.
const SlotTable* slotNumbered(std::int32_t number);
const SlotTable* slotOfLeaderName(const std::string& name);

}  // namespace dw
