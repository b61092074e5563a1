/*
 * Reacts when a house enters the marker's trigger: for a slot whose drawing flag is set and whose
 * house tag matches, it finds the leader's controller, shrinks that controller's house, plays the
 * effect and sound, and sets buildSelect on the controller. Pointers to members let one loop serve
 * the four slots.
 */
#include "paths/Hand.h"

#include <array>

#include "level/SlotTable.h"
#include "paths/DrawingController.h"
#include "paths/ObjectParts.h"
#include "platform/scene/World.h"

namespace dw {

namespace {

constexpr float kSelectedScale = 0.25f;
constexpr float kEffectPitch = -90.0f;

// The marker's own fields of each slot, in slot order.
struct HandSlot {
    bool Hand::*drawing;
    SceneObject Hand::*leader;
    Template Hand::*effect;
};

// Row i is paired with slotTables()[i] and also reached by slot number, so the rows must stay in
// slot order.
constexpr std::array<HandSlot, 4> kHandSlots{{
    {&Hand::player1, &Hand::player1Obj, &Hand::player1Effect},
    {&Hand::player2, &Hand::player2Obj, &Hand::player2Effect},
    {&Hand::player3, &Hand::player3Obj, &Hand::player3Effect},
    {&Hand::player4, &Hand::player4Obj, &Hand::player4Effect},
}};

const HandSlot& handSlotOf(const SlotTable& slot) {
    // Slot numbers start at 1, so slot 3 reads row 2.
    return kHandSlots[static_cast<std::size_t>(slot.number - 1)];
}

}  // namespace

void Hand::onTriggerEnter(SceneObject other) {
    // The tag as the scene holds it: compared, never copied.
    const std::string& tag = other.tag();
    for (std::size_t i = 0; i < kHandSlots.size(); ++i) {
        const SlotTable& slot = slotTables()[i];
        if (this->*kHandSlots[i].drawing && tag == slot.houseTag) {
            selectHouse(this->*kHandSlots[i].leader, this->*kHandSlots[i].effect, slot);
        }
    }
}

bool& Hand::drawingFlag(const SlotTable& slot) {
    return this->*handSlotOf(slot).drawing;
}

void Hand::selectHouse(SceneObject leader, const Template& effect, const SlotTable& slot) {
    DrawingController* controller = controllerOf(leader, slot);
    if (!controller) {
        return;
    }
    SceneObject house = controller->build;
    // Sets the scale outright instead of multiplying it, so entering again does not shrink the
    // house further.
    house.setLocalScale(Vec3{kSelectedScale});
    const Vec3 centre = house.position();
    // Takes x and z from the house but puts the effect at height 0.
    world().instantiate(effect, {centre.x, 0.0f, centre.z},
                        rotationAbout(kRightAxis, kEffectPitch));
    playSound(house);
    controller->buildSelect = true;
}

}  // namespace dw
