#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

namespace dw {

struct SlotTable;

// The hand marker under the finger. One marker serves every slot: the slot being drawn sets
// its flag, and a house of that slot entering the marker's trigger is selected.
class Hand : public Behaviour {
public:
    bool player1 = false;
    SceneObject player1Obj;
    Template player1Effect;
    bool player2 = false;
    SceneObject player2Obj;
    Template player2Effect;
    bool player3 = false;
    SceneObject player3Obj;
    Template player3Effect;
    bool player4 = false;
    SceneObject player4Obj;
    Template player4Effect;

    void onTriggerEnter(SceneObject other) override;

    // The flag of the slot being drawn: `player1` to `player4`.
    bool& drawingFlag(const SlotTable& slot);
    // Whether any slot is being drawn with this marker.
    bool anySlotDrawing() const { return player1 || player2 || player3 || player4; }

private:
    void selectHouse(SceneObject leader, const Template& effect, const SlotTable& slot);
};

}  // namespace dw
