/*
 * Holds one constant row per player slot and finds a row by slot number or by leader name. Both
 * lookups return a pointer into the table itself, or null when nothing matches, so callers check
 * the result and never free it.
 */
#include "level/SlotTable.h"

namespace dw {

namespace {

// Rows must stay in number order, since `slotNumbered` indexes by position. The `&LevelStart::`
// entries are pointers to members: they name a field, not an object, and need a LevelStart to be
// read through.
const std::array<SlotTable, 4> kSlots{{
    {1, "Player1", "Player", "BuildPlayer1", "Stickman1", "Player1_Enemy", &LevelStart::player1,
     &LevelStart::blockControl1, &LevelStart::finish1, &LevelStart::finish1Count,
     &LevelStart::finish1Needs, &LevelStart::textHouse1, &LevelStart::player1Obj, true},
    {2, "Player2", "Player2", "BuildPlayer2", "Stickman2", "Player2_Enemy", &LevelStart::player2,
     &LevelStart::blockControl2, &LevelStart::finish2, &LevelStart::finish2Count,
     &LevelStart::finish2Needs, &LevelStart::textHouse2, &LevelStart::player2Obj, false},
    {3, "Player3", "Player3", "BuildPlayer3", "Stickman3", "Player3_Enemy", &LevelStart::player3,
     &LevelStart::blockControl3, &LevelStart::finish3, &LevelStart::finish3Count,
     &LevelStart::finish3Needs, &LevelStart::textHouse3, &LevelStart::player3Obj, false},
    {4, "Player4", "Player4", "BuildPlayer4", "Stickman4", "Player4_Enemy", &LevelStart::player4,
     &LevelStart::blockControl4, &LevelStart::finish4, &LevelStart::finish4Count,
     &LevelStart::finish4Needs, &LevelStart::textHouse4, &LevelStart::player4Obj, false},
}};

}  // namespace

const std::array<SlotTable, 4>& slotTables() {
    return kSlots;
}

const SlotTable* slotNumbered(std::int32_t number) {
    if (number < 1 || number > static_cast<std::int32_t>(kSlots.size())) {
        return nullptr;
    }
    return &kSlots[static_cast<std::size_t>(number - 1)];
}

// Compares names, not tags: "Player1" finds slot 1, while its tag "Player" finds nothing.
const SlotTable* slotOfLeaderName(const std::string& name) {
    for (const SlotTable& slot : kSlots) {
        if (name == slot.leaderName) {
            return &slot;
        }
    }
    return nullptr;
}

}  // namespace dw
