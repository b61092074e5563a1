#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Label.h"

namespace dw {

// The level state board: one per level, the plain record through which a level's behaviours
// talk to each other. Its own per-frame rules turn the record into the walk signal, the
// house labels and the outcome.
class LevelStart : public Behaviour {
public:
    std::int32_t allPlayers = 1;
    std::int32_t checkPlayers = 0;
    std::string player1 = " ";
    std::string player2 = " ";
    std::string player3 = " ";
    std::string player4 = " ";
    std::int32_t blockControl1 = kSlotFree;
    std::int32_t blockControl2 = kSlotFree;
    std::int32_t blockControl3 = kSlotFree;
    std::int32_t blockControl4 = kSlotFree;
    SceneObject player1Obj;
    SceneObject player2Obj;
    SceneObject player3Obj;
    SceneObject player4Obj;
    bool finish1 = false;
    std::int32_t finish1Count = 0;
    std::int32_t finish1Needs = 0;
    Ref<RichLabel> textHouse1;
    bool finish2 = false;
    std::int32_t finish2Count = 0;
    std::int32_t finish2Needs = 0;
    Ref<RichLabel> textHouse2;
    bool finish3 = false;
    std::int32_t finish3Count = 0;
    std::int32_t finish3Needs = 0;
    Ref<RichLabel> textHouse3;
    bool finish4 = false;
    std::int32_t finish4Count = 0;
    std::int32_t finish4Needs = 0;
    Ref<RichLabel> textHouse4;
    bool win = false;
    bool lose = false;
    bool destroy = false;
    SceneObject manager;
    Ref<RichLabel> textWin;
    Ref<RichLabel> textLose;
    std::int32_t block2 = kNoOutcome;
    bool tutorial = false;
    SceneObject tutorialWindow;
    SceneObject textLevel;
    SceneObject finger;
    // Shown in the top bar of a tutorial level in place of the level label.
    SceneObject tutorialLabel;
    // The line that says why a trail was refused; the tutorial window makes way for it, as
    // they share the bottom of the screen.
    SceneObject notice;

    static constexpr float kOutcomeDelay = 1.0f;
    // `block2`: no outcome yet, or which one is under way.
    static constexpr std::int32_t kNoOutcome = 0;
    static constexpr std::int32_t kOutcomeStarted = 1;
    static constexpr std::int32_t kContactLossStarted = 10;
    // `blockControl1` to `4`: whether that slot's leader is being drawn, which locks out the
    // presses of the others.
    static constexpr std::int32_t kSlotFree = 0;
    static constexpr std::int32_t kSlotDrawing = 1;

    void start() override;
    void update() override;

private:
    bool hasPlayableSlots() const;
    std::string totals() const;
    void showTotals();
    void latchOutcome();
    void applySlotRules();
    bool everyLeaderHome() const;
    bool everyHouseFull() const;
    bool someCrowdDiffersFromNeeds() const;
    void updateWalkSignal();
    void writeHouseLabels();
    void Win(float value);
    void Lose(float value);
};

}  // namespace dw
