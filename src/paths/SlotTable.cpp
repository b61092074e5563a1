/*
 * Builds one constant row per player slot, joining the board's fields with the names, tags, hand
 * flag and controller class listed here. Lookups by number or by leader name return pointers into
 * that single array, so callers share the rows and do not own them. A lookup that matches nothing
 * gives null.
 */
#include "paths/SlotTable.h"

#include "level/BoardSlot.h"
#include "paths/Hand.h"
#include "paths/MouseNavi.h"
#include "paths/MouseNavi2.h"
#include "paths/MouseNavi3.h"
#include "paths/MouseNavi4.h"

namespace dw {

namespace {

template <class Controller>
DrawingController* controllerOf(SceneObject leader) {
    return leader.get<Controller>();
}

SlotTable slot(const BoardSlot& board, const char* leaderName, const char* houseTag,
               const char* stickmanTag, const char* followerTag, bool Hand::*handFlag,
               DrawingController* (*controllerOn)(SceneObject)) {
    // Filled by position, so this order must follow SlotTable's fields. Neighbouring fields share
    // types, and two swapped tags would still compile.
    return {board.number, leaderName, board.tag,         houseTag,    stickmanTag,
            followerTag,  board.path, board.finish,      board.count, board.blockControl,
            board.leader, handFlag,   board.number == 1, controllerOn};
}

const std::array<SlotTable, 4> kSlots{{
    slot(kBoardSlots[0], "Player1", "BuildPlayer1", "Stickman1", "Player1_Enemy", &Hand::player1,
         &controllerOf<MouseNavi>),
    slot(kBoardSlots[1], "Player2", "BuildPlayer2", "Stickman2", "Player2_Enemy", &Hand::player2,
         &controllerOf<MouseNavi2>),
    slot(kBoardSlots[2], "Player3", "BuildPlayer3", "Stickman3", "Player3_Enemy", &Hand::player3,
         &controllerOf<MouseNavi3>),
    slot(kBoardSlots[3], "Player4", "BuildPlayer4", "Stickman4", "Player4_Enemy", &Hand::player4,
         &controllerOf<MouseNavi4>),
}};

}  // namespace

const std::array<SlotTable, 4>& slotTables() {
    return kSlots;
}

const SlotTable* slotNumbered(std::int32_t number) {
    if (number < 1 || number > static_cast<std::int32_t>(kSlots.size())) {
        return nullptr;
    }
    // Slot 3 is kSlots[2], so the rows must stay in slot order.
    return &kSlots[static_cast<std::size_t>(number - 1)];
}

const SlotTable* slotOfLeaderName(const std::string& name) {
    for (const SlotTable& slot : kSlots) {
        if (name == slot.leaderName) {
            return &slot;
        }
    }
    return nullptr;
}

}  // namespace dw
