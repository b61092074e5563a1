/*
 * Builds the level flow from scene text and checks that the registered types connect it: field
 * values and object paths reach the behaviours, and button bindings reach the manager's handlers.
 * The fixture registers the types, parses the text with them, loads the scene and runs it until
 * the hidden manager has been shown. The tests then work through scene paths, so a renamed object
 * or handler in the text breaks them. The last test needs no scene and compares the board's list
 * of registered fields.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/LevelStart.h"
#include "level/LevelTypes.h"
#include "level/ManagerLevels.h"
#include "level/PlayerPrefsManager.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/SceneFile.h"
#include "platform/ui/Button.h"
#include "support/LevelFixture.h"

namespace dw {
namespace {

using Prefs = PlayerPrefsManager;
using test_support::kFrame;

// The level flow as a scene file writes it: settings, a hidden manager, the interface with its
// buttons bound to the manager's handlers, one level with its board.
constexpr const char* kScene = R"({
  "mixers": {"Master": {"Pickup": "pickup"}},
  "objects": [
    {"name": "Settings", "components": {"PlayerPrefsManager": {"manager": "Manager"}}},
    {"name": "Manager", "active": false, "components": {"ManagerLevels": {
      "levels": ["Level0", "Level1"], "textLevel": "Canvas/LevelLabel",
      "lastLevel": 1, "nextCircleLevel": 1, "target": 75,
      "pauseWindow": "Canvas/Pause", "winWindow": "Canvas/Win", "loseWindow": "Canvas/Lose",
      "buttonSoundOn": "Canvas/SoundOn", "buttonSoundOff": "Canvas/SoundOff",
      "buttonVibroOn": "Canvas/VibroOn", "buttonVibroOff": "Canvas/VibroOff",
      "canvas": "Canvas", "masterMixer": "Master"}}},
    {"name": "Canvas", "active": false, "children": [
      {"name": "LevelLabel", "components": {"Label": {}}},
      {"name": "Pause", "active": false},
      {"name": "Win", "active": false, "children": [
        {"name": "Totals", "components": {"RichLabel": {}}}]},
      {"name": "Lose", "active": false, "children": [
        {"name": "Totals", "components": {"RichLabel": {}}}]},
      {"name": "SoundOn", "components": {"Button": {"onClick": "Manager/ManagerLevels.SoundOff"}}},
      {"name": "SoundOff", "components": {"Button": {"onClick": "Manager/ManagerLevels.SoundOn"}}},
      {"name": "VibroOn", "components": {"Button": {"onClick": "Manager/ManagerLevels.VibroOff"}}},
      {"name": "VibroOff", "components": {"Button": {"onClick": "Manager/ManagerLevels.VibroOn"}}},
      {"name": "PauseButton", "components": {"Button": {"onClick": "Manager/ManagerLevels.PauseOn"}}},
      {"name": "Resume", "components": {"Button": {"onClick": "Manager/ManagerLevels.PauseOff"}}},
      {"name": "Restart", "components": {"Button": {"onClick": "Manager/ManagerLevels.RestartLevel"}}}
    ]},
    {"name": "Level0", "active": false},
    {"name": "Level1", "active": false, "children": [
      {"name": "Board", "components": {"LevelStart": {
        "allPlayers": 2, "finish1Needs": 3, "finish2Needs": 4, "player3": "x",
        "textHouse1": "Level1/House1", "textWin": "Canvas/Win/Totals",
        "textLose": "Canvas/Lose/Totals", "manager": "Manager", "tutorial": false}}},
      {"name": "House1", "components": {"RichLabel": {}}}
    ]},
    {"name": "Wipe", "active": false, "components": {"DeleteAll": {}}}
  ]
})";

class LevelTypesTest : public ::testing::Test {
protected:
    // The types have to be registered before parsing, because the parser is given the registry to
    // resolve the component names.
    void SetUp() override {
        registerLevelTypes(runtime.types());
        auto file =
            std::make_shared<SceneFile>(SceneFile::parse("game.json", kScene, runtime.types()));
        // The lambda shares ownership of the parsed file, which must outlive SetUp: a restart
        // calls it again to build the scene anew.
        runtime.addScene("Game", [file](Runtime& rt) { file->build(rt.links()); });
        runtime.loadScene("Game");
        // The manager starts inactive in the scene text and is shown some frames after loading.
        // Without these frames the label, the frame rate and the visible level would not be set
        // yet.
        for (int frame = 0; frame < 30; ++frame) {
            runtime.frame(kFrame);
        }
    }

    // Looked up on each call, as a reload replaces the object. It dereferences the result
    // unchecked, so the scene must be loaded.
    ManagerLevels& manager() { return *runtime.scene().find("Manager").get<ManagerLevels>(); }
    // Takes the name of a direct child of Canvas and goes through the button's own binding, so a
    // wrong handler name in the scene text shows up here.
    void click(const std::string& button) {
        runtime.scene().find("Canvas/" + button).get<Button>()->click();
    }
    bool shown(const std::string& path) { return runtime.scene().find(path).active(); }

    Runtime runtime;
};

TEST_F(LevelTypesTest, SceneFileValuesReachTheLevelBehaviours) {
    ManagerLevels& levels = manager();
    EXPECT_EQ(levels.levels.size(), 2u);
    EXPECT_EQ(levels.target, 75);
    EXPECT_EQ(runtime.clock().targetFrameRate(), 75);
    EXPECT_EQ(levels.masterMixer, runtime.mixer("Master"));
    // The store is empty at this point, so the game starts at level 1, and lastLevel 1 is a valid
    // index into the two levels.
    EXPECT_EQ(levels.textLevel->text, "LEVEL 1");
    EXPECT_TRUE(shown("Level1"));

    auto* board = runtime.scene().find("Level1/Board").get<LevelStart>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->allPlayers, 2);
    EXPECT_EQ(board->player3, "x");
    // The scene text sets player3 but not player1, which therefore keeps the default of the type.
    EXPECT_EQ(board->player1, " ");
    EXPECT_EQ(board->finish2Needs, 4);
    EXPECT_EQ(board->manager, runtime.scene().find("Manager"));
    // The text is made by the running board from a count of 0 and finish1Needs 3, so it proves
    // that the label path was resolved as well as the number.
    EXPECT_EQ(board->textHouse1->text, "0/3");
}

TEST_F(LevelTypesTest, ButtonsReachTheManagersHandlers) {
    AudioMixer& mixer = *runtime.mixer("Master");
    // The order matters: Resume undoes PauseButton, and SoundOff and VibroOff undo the click
    // before them. Each button is named for the state it shows and bound to the opposite handler,
    // so clicking SoundOn turns the sound off.
    const std::vector<std::pair<std::string, std::function<void()>>> clicks{
        {"PauseButton",
         [&] {
             EXPECT_TRUE(shown("Canvas/Pause"));
             EXPECT_EQ(runtime.timeScale(), 0.0f);
         }},
        {"Resume",
         [&] {
             EXPECT_FALSE(shown("Canvas/Pause"));
             EXPECT_EQ(runtime.timeScale(), 1.0f);
         }},
        {"SoundOn",
         [&] {
             EXPECT_EQ(Prefs::sound, 0);
             EXPECT_EQ(runtime.offline().values.at("Sound"), 0);
             EXPECT_EQ(mixer.getFloat("Pickup"), -80.0f) << "at once, not only next frame";
         }},
        {"SoundOff",
         [&] {
             EXPECT_EQ(runtime.offline().values.at("Sound"), 1);
             EXPECT_EQ(mixer.getFloat("Pickup"), 0.0f);
         }},
        {"VibroOn", [&] { EXPECT_EQ(runtime.offline().values.at("Vibration"), 0); }},
        {"VibroOff", [&] { EXPECT_EQ(runtime.offline().values.at("Vibration"), 1); }},
    };
    for (const auto& [button, check] : clicks) {
        SCOPED_TRACE(button);
        // A volume that neither handler sets, so -80 or 0 afterwards must have been written by the
        // click. No frame runs between the click and the check.
        mixer.setFloat("Pickup", 12.0f);
        click(button);
        check();
    }
}

// The handler restores the time scale at once but leaves the load to the end of the frame, so the
// scene is not torn down while its own button is still being handled.
TEST_F(LevelTypesTest, RestartRestoresTimeAndReloadsAtTheEndOfTheFrame) {
    click("PauseButton");
    // Taken as a base because SetUp has already loaded the scene once.
    const int loads = runtime.sceneLoads();
    click("Restart");
    EXPECT_EQ(runtime.timeScale(), 1.0f);
    EXPECT_EQ(runtime.sceneLoads(), loads);
    runtime.frame(kFrame);
    EXPECT_EQ(runtime.sceneLoads(), loads + 1);
    EXPECT_FALSE(shown("Manager")) << "a fresh scene waits for its settings again";
}

// Compares names and order, so adding, renaming or moving a registered field means changing this
// list too. The types of the fields are not compared.
TEST(LevelTypes, EveryPublicFieldOfTheBoardCanBeSetFromAScene) {
    Runtime runtime;
    registerLevelTypes(runtime.types());
    const TypeInfo* board = runtime.types().find("LevelStart");
    // Stops the test here if the type is not registered, since the loop below dereferences the
    // pointer.
    ASSERT_NE(board, nullptr);
    std::vector<std::string> names;
    for (const FieldInfo& field : board->fields) {
        names.push_back(field.name);
    }
    const std::vector<std::string> expected{
        "allPlayers",   "checkPlayers",  "player1",       "player2",        "player3",
        "player4",      "blockControl1", "blockControl2", "blockControl3",  "blockControl4",
        "player1Obj",   "player2Obj",    "player3Obj",    "player4Obj",     "finish1",
        "finish1Count", "finish1Needs",  "textHouse1",    "finish2",        "finish2Count",
        "finish2Needs", "textHouse2",    "finish3",       "finish3Count",   "finish3Needs",
        "textHouse3",   "finish4",       "finish4Count",  "finish4Needs",   "textHouse4",
        "win",          "lose",          "destroy",       "manager",        "textWin",
        "textLose",     "block2",        "tutorial",      "tutorialWindow", "textLevel",
        "finger",       "tutorialLabel", "notice"};
    EXPECT_EQ(names, expected);
}

}  // namespace
}  // namespace dw
