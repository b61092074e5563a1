#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "level/LevelStart.h"

namespace dw {

// Where each player slot keeps its part of the level state board, and the tag its string
// takes once the slot's trail is accepted (slot 1's leader is tagged "Player").
struct BoardSlot {
    std::int32_t number;
    const char* tag;
    std::string LevelStart::*path;
    std::int32_t LevelStart::*blockControl;
    bool LevelStart::*finish;
    std::int32_t LevelStart::*count;
    std::int32_t LevelStart::*needs;
    Ref<RichLabel> LevelStart::*houseLabel;
    SceneObject LevelStart::*leader;
};

inline constexpr std::array<BoardSlot, 4> kBoardSlots{{
    {1, "Player", &LevelStart::player1, &LevelStart::blockControl1, &LevelStart::finish1,
     &LevelStart::finish1Count, &LevelStart::finish1Needs, &LevelStart::textHouse1,
     &LevelStart::player1Obj},
    {2, "Player2", &LevelStart::player2, &LevelStart::blockControl2, &LevelStart::finish2,
     &LevelStart::finish2Count, &LevelStart::finish2Needs, &LevelStart::textHouse2,
     &LevelStart::player2Obj},
    {3, "Player3", &LevelStart::player3, &LevelStart::blockControl3, &LevelStart::finish3,
     &LevelStart::finish3Count, &LevelStart::finish3Needs, &LevelStart::textHouse3,
     &LevelStart::player3Obj},
    {4, "Player4", &LevelStart::player4, &LevelStart::blockControl4, &LevelStart::finish4,
     &LevelStart::finish4Count, &LevelStart::finish4Needs, &LevelStart::textHouse4,
     &LevelStart::player4Obj},
}};

}  // namespace dw
