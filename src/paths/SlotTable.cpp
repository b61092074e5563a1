#include "paths/SlotTable.h"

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

const std::array<SlotTable, 4> kSlots{{
    {1, "Player1", "Player", "BuildPlayer1", "Stickman1", "Player1_Enemy", &LevelStart::player1,
     &LevelStart::finish1, &LevelStart::finish1Count, &LevelStart::blockControl1,
     &LevelStart::player1Obj, &Hand::player1, true, &controllerOf<MouseNavi>},
    {2, "Player2", "Player2", "BuildPlayer2", "Stickman2", "Player2_Enemy", &LevelStart::player2,
     &LevelStart::finish2, &LevelStart::finish2Count, &LevelStart::blockControl2,
     &LevelStart::player2Obj, &Hand::player2, false, &controllerOf<MouseNavi2>},
    {3, "Player3", "Player3", "BuildPlayer3", "Stickman3", "Player3_Enemy", &LevelStart::player3,
     &LevelStart::finish3, &LevelStart::finish3Count, &LevelStart::blockControl3,
     &LevelStart::player3Obj, &Hand::player3, false, &controllerOf<MouseNavi3>},
    {4, "Player4", "Player4", "BuildPlayer4", "Stickman4", "Player4_Enemy", &LevelStart::player4,
     &LevelStart::finish4, &LevelStart::finish4Count, &LevelStart::blockControl4,
     &LevelStart::player4Obj, &Hand::player4, false, &controllerOf<MouseNavi4>},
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

const SlotTable* slotOfLeaderName(const std::string& name) {
    for (const SlotTable& slot : kSlots) {
        if (name == slot.leaderName) {
            return &slot;
        }
    }
    return nullptr;
}

}  // namespace dw
