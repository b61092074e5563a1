/*
 * Builds a game whose level 1 contains a level board with four slots, and gives tests short ways
 * to set a slot and read the labels. addBoardGame registers the scene with a callback that fills
 * that level, and the other functions look the board up again in the loaded scene, so they work
 * only after the game has been loaded. Fields that exist once per slot are reached through the
 * member pointers in SlotTable, which spares a branch for each slot.
 */
#include "LevelBoardScene.h"

#include <array>
#include <stdexcept>

#include "level/SlotTable.h"
#include "paths/MouseNavi.h"
#include "paths/MouseNavi2.h"
#include "paths/MouseNavi3.h"
#include "paths/MouseNavi4.h"

namespace dw::test {

namespace {

// Slots count from 1 but the table from 0. A slot below 1 or past the end makes at() throw.
const SlotTable& boardSlot(int slot) {
    return slotTables().at(static_cast<std::size_t>(slot - 1));
}

Ref<RichLabel> addLabel(Scene& scene, const std::string& name, SceneObject parent) {
    SceneObject object = scene.create(name, parent);
    // The placeholder lets a test tell a label that was never written from one set to an empty or
    // zero text.
    scene.add<RichLabel>(object).text = "untouched";
    return {object};
}

DrawingController& addController(Scene& scene, SceneObject leader, int slot) {
    DrawingController* made = nullptr;
    switch (slot) {
        case 1:
            made = &scene.add<MouseNavi>(leader);
            break;
        case 2:
            made = &scene.add<MouseNavi2>(leader);
            break;
        case 3:
            made = &scene.add<MouseNavi3>(leader);
            break;
        default:
            made = &scene.add<MouseNavi4>(leader);
            break;
    }
    // The controller is needed only as a holder of crowd counters; left on, it could react to
    // frames the test runs.
    made->setEnabled(false);
    return *made;
}

void fillBoard(Runtime& runtime, SceneObject level, std::int32_t allPlayers, bool tutorial) {
    Scene& scene = runtime.scene();
    auto& board = scene.add<LevelStart>(scene.create("Board", level));
    board.allPlayers = allPlayers;
    board.tutorial = tutorial;
    // The manager and the canvas label are found by path, so they must already exist when the
    // level is filled.
    board.manager = scene.find("Manager");
    board.textLevel = scene.find("Canvas/LevelLabel");
    board.tutorialWindow = scene.create("Tutorial", level);
    board.tutorialWindow.setActive(false);
    board.textWin = addLabel(scene, "WinTotals", level);
    board.textLose = addLabel(scene, "LoseTotals", level);
    for (int slot = 1; slot <= 4; ++slot) {
        const SlotTable& fields = boardSlot(slot);
        SceneObject leader = scene.create("Player" + std::to_string(slot), level);
        addController(scene, leader, slot);
        board.*fields.leaderObject = leader;
        board.*fields.houseLabel = addLabel(scene, "House" + std::to_string(slot), level);
    }
}

}  // namespace

void addBoardGame(Runtime& runtime, std::int32_t allPlayers, bool tutorial) {
    GameSceneShape shape;
    // The options are captured by value because the callback runs at scene load, after
    // addBoardGame has returned.
    shape.fillLevel = [allPlayers, tutorial](Runtime& rt, SceneObject level, int index) {
        if (index == 1) {
            fillBoard(rt, level, allPlayers, tutorial);
        }
    };
    addGameScene(runtime, shape);
}

LevelStart& boardOf(Runtime& runtime) {
    auto* board = runtime.scene().find("Level1/Board").get<LevelStart>();
    if (!board) {
        throw std::runtime_error("no board in level 1");
    }
    return *board;
}

void setSlot(Runtime& runtime, int slot, const SlotState& state) {
    LevelStart& board = boardOf(runtime);
    const SlotTable& fields = boardSlot(slot);
    board.*fields.pathStatus = state.path;
    board.*fields.finish = state.finish;
    board.*fields.finishCount = state.count;
    board.*fields.finishNeeds = state.needs;
    // The leader carries a different controller class per slot; asking for the shared base finds
    // whichever it is.
    auto* controller = (board.*fields.leaderObject).get<DrawingController>();
    controller->enemiesCount = state.collected;
    controller->enemiesMinus = state.lost;
}

std::string houseLabel(Runtime& runtime, int slot) {
    // Applies the slot's member pointer to the board to pick its label, then follows the reference
    // to the text.
    return (boardOf(runtime).*boardSlot(slot).houseLabel)->text;
}

std::string totalsLabel(Runtime& runtime, const std::string& name) {
    return runtime.scene().find("Level1/" + name).get<RichLabel>()->text;
}

}  // namespace dw::test
