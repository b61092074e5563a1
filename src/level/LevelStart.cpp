#include "level/LevelStart.h"

#include <array>
#include <cstdint>

#include "level/LeaderCrowd.h"
#include "level/ManagerLevels.h"
#include "level/SlotTable.h"
#include "platform/scene/World.h"

namespace dw {

namespace {

constexpr const char* kEmptySlot = " ";

const SlotTable& slotAt(std::int32_t index) {
    return slotTables()[static_cast<std::size_t>(index)];
}

void setText(const Ref<RichLabel>& label, const std::string& text) {
    if (RichLabel* shown = label.get()) {
        shown->setText(text);
    }
}

std::string houseText(std::int32_t count, std::int32_t needs) {
    return count < needs ? std::to_string(count) + "/" + std::to_string(needs) : "FULL";
}

// A house label's pill is as wide as the widest text the house can come to show, so it never
// grows over its neighbours mid-level. The count with the most digits is the widest count.
void fitHouseLabel(const Ref<RichLabel>& label, std::int32_t needs) {
    if (RichLabel* shown = label.get()) {
        shown->fitTexts = {houseText(needs, needs)};
        if (needs > 0) {
            shown->fitTexts.push_back(houseText(0, needs));
            shown->fitTexts.push_back(houseText(needs - 1, needs));
        }
    }
}

}  // namespace

void LevelStart::start() {
    if (tutorial) {
        tutorialWindow.setActive(true);
        textLevel.setActive(false);
        // The top bar says what this level is rather than showing an empty pill.
        tutorialLabel.setActive(true);
    }
    if (hasPlayableSlots()) {
        for (std::int32_t i = 0; i < allPlayers; ++i) {
            const SlotTable& slot = slotAt(i);
            fitHouseLabel(this->*slot.houseLabel, this->*slot.finishNeeds);
        }
    }
}

void LevelStart::update() {
    // Once the leaders walk the instructions have done their job and only cover the field.
    if (tutorial && checkPlayers == allPlayers) {
        tutorialWindow.setActive(false);
    } else if (tutorial && notice.alive()) {
        tutorialWindow.setActive(!notice.activeSelf());
    }
    showTotals();
    latchOutcome();
    if (!hasPlayableSlots()) {
        return;
    }
    applySlotRules();
    writeHouseLabels();
}

bool LevelStart::hasPlayableSlots() const {
    return allPlayers >= 1 && allPlayers <= static_cast<std::int32_t>(slotTables().size());
}

// The totals always add all four houses, even those a smaller level leaves unused.
std::string LevelStart::totals() const {
    // Wide sums: four scene-given needs may not fit 32 bits together.
    std::int64_t count = 0;
    std::int64_t needs = 0;
    for (const SlotTable& slot : slotTables()) {
        count += this->*slot.finishCount;
        needs += this->*slot.finishNeeds;
    }
    return std::to_string(count) + "/" + std::to_string(needs);
}

void LevelStart::showTotals() {
    if (win) {
        setText(textWin, totals());
    }
    // A loss by contact sets no `lose`, but its window shows the totals all the same.
    if (lose || destroy) {
        setText(textLose, totals());
    }
}

void LevelStart::latchOutcome() {
    if (block2 != kNoOutcome) {
        return;
    }
    if (destroy) {
        block2 = kContactLossStarted;
        Lose(kOutcomeDelay);
    } else if (win) {
        block2 = kOutcomeStarted;
        Win(kOutcomeDelay);
    } else if (lose && hasPlayableSlots() && everyLeaderHome()) {
        block2 = kOutcomeStarted;
        Lose(kOutcomeDelay);
    }
}

void LevelStart::applySlotRules() {
    // With a single leader slot 2 counts as drawn, so the rules below need no special case.
    if (allPlayers == 1) {
        player2 = slotAt(1).leaderTag;
    }
    if (!everyLeaderHome()) {
        updateWalkSignal();
    } else if (everyHouseFull()) {
        win = true;
    } else if (someCrowdDiffersFromNeeds()) {
        lose = true;
    }
}

bool LevelStart::everyLeaderHome() const {
    for (std::int32_t i = 0; i < allPlayers; ++i) {
        if (!(this->*slotAt(i).finish)) {
            return false;
        }
    }
    return true;
}

bool LevelStart::everyHouseFull() const {
    for (std::int32_t i = 0; i < allPlayers; ++i) {
        if (this->*slotAt(i).finishCount < this->*slotAt(i).finishNeeds) {
            return false;
        }
    }
    return true;
}

// A crowd that cannot match its house any more decides the level even while followers walk.
bool LevelStart::someCrowdDiffersFromNeeds() const {
    for (std::int32_t i = 0; i < allPlayers; ++i) {
        const SlotTable& slot = slotAt(i);
        if (crowdSizeOf(this->*slot.leaderObject, slot) != this->*slot.finishNeeds) {
            return true;
        }
    }
    return false;
}

void LevelStart::updateWalkSignal() {
    bool everyPathAccepted = true;
    bool everyOpenSlotEmpty = true;
    for (std::int32_t i = 0; i < allPlayers; ++i) {
        const SlotTable& slot = slotAt(i);
        const std::string& path = this->*slot.pathStatus;
        everyPathAccepted = everyPathAccepted && path == slot.leaderTag;
        if (!(this->*slot.finish)) {
            everyOpenSlotEmpty = everyOpenSlotEmpty && path == kEmptySlot;
        }
    }
    if (everyPathAccepted) {
        checkPlayers = allPlayers;
    } else if (everyOpenSlotEmpty) {
        checkPlayers = 0;
    }
}

void LevelStart::writeHouseLabels() {
    for (std::int32_t i = 0; i < allPlayers; ++i) {
        const SlotTable& slot = slotAt(i);
        const std::int32_t count = this->*slot.finishCount;
        const std::int32_t needs = this->*slot.finishNeeds;
        setText(this->*slot.houseLabel, houseText(count, needs));
    }
}

void LevelStart::Win(float value) {
    world().startDelayed(*this, value, [this] {
        if (auto* levels = manager.get<ManagerLevels>()) {
            levels->Win();
        }
    });
}

void LevelStart::Lose(float value) {
    world().startDelayed(*this, value, [this] {
        if (auto* levels = manager.get<ManagerLevels>()) {
            levels->Lose(destroy ? LossReason::LeadersCrashed : LossReason::HouseShort);
        }
    });
}

}  // namespace dw
