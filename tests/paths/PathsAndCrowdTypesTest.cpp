/*
 * Loads a small scene from JSON text and checks that the values written there arrive in the
 * matching members of the leader-path and crowd components. The fixture registers the component
 * types, parses the text against them and loads the scene, so both tests start from built objects
 * and look them up by name. The second test also covers three members whose scene values are
 * replaced when the follower is created. The tests run no frames of their own, so they compare the
 * state as loading leaves it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "crowd/CrowdTypes.h"
#include "crowd/MouseNaviEnemy.h"
#include "crowd/NaviControlEnemy.h"
#include "crowd/Stickman.h"
#include "level/LevelTypes.h"
#include "paths/Arrow.h"
#include "paths/Hand.h"
#include "paths/MouseNavi3.h"
#include "paths/NaviControl2.h"
#include "paths/PathsTypes.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/SceneFile.h"

namespace dw {
namespace {

// Every field of every leader-path and crowd type, each set away from its default. An
// unregistered field fails the load; a field bound to the wrong member fails the checks.
constexpr const char* kScene = R"({
  "templates": {"Dot": {}, "FollowerDot": {}, "Teleport": {}, "Boom": {}, "Selected": {}},
  "objects": [
    {"name": "Board", "components": {"LevelStart": {}}},
    {"name": "House3"}, {"name": "Figure"}, {"name": "Arrow3"}, {"name": "Hand"},
    {"name": "F1"}, {"name": "F2"},
    {"name": "Player3", "tag": "Player3", "components": {
      "MouseNavi3": {"playerTag": "Other", "groundTag": "Snow", "step": 1.5,
                     "maxPathLength": 7, "dotPrefab": "Dot", "levelStart": "Board",
                     "dotPrefabEnemy": "FollowerDot", "enemiesMinus": 2, "enemiesCount": 3,
                     "enemies": ["F1", "F2"], "stickman": "Figure",
                     "stickmanAnimator": "Figure", "build": "House3",
                     "effectTeleport": "Teleport", "effectDestroy": "Boom", "arrow": "Arrow3",
                     "hand": "Hand", "buildSelect": true, "deletePoints": 1, "block": 2,
                     "block1": 1, "block2": 1},
      "NaviControl2": {"speedMove": 3, "speedRotation": 4}}},
    {"name": "Marker", "components": {"Hand": {
      "player1": true, "player1Obj": "F1", "player1Effect": "Teleport",
      "player2": true, "player2Obj": "F2", "player2Effect": "Boom",
      "player3": true, "player3Obj": "Player3", "player3Effect": "Selected",
      "player4": true, "player4Obj": "House3", "player4Effect": "Dot"}}},
    {"name": "Pointer", "components": {"Arrow": {"player": "Player3"}}},
    {"name": "Follower", "components": {
      "MouseNaviEnemy": {"path": ["F1"], "isDone": true, "player": "F2", "stickman": "Figure",
                         "stickmanAnimator": "F1", "levelStart": "Board",
                         "playerObject": "Player3", "timeSpawn": 0.75, "onStickman": true,
                         "effectTeleport": "Teleport", "effectDestroy": "Boom"},
      "NaviControlEnemy": {"speedMove": 6, "speedRotation": 7}}},
    {"name": "Waiting", "components": {"Stickman": {"levelStart": "Board", "stickman": 3}}}
  ]
})";

class PathsAndCrowdTypes : public testing::Test {
protected:
    // Registration has to come before the parse, which is handed runtime.types() to match the
    // component and field names in the text.
    PathsAndCrowdTypes() {
        registerLevelTypes(runtime.types());
        registerPathsTypes(runtime.types());
        registerCrowdTypes(runtime.types());
        // Shared ownership lets the scene builder below keep the parsed file after this
        // constructor returns, and copying the builder does not copy the file.
        auto file =
            std::make_shared<SceneFile>(SceneFile::parse("types.json", kScene, runtime.types()));
        // This stores how to build the scene under a name; loadScene must ask for the same name
        // before find() has anything to look in.
        runtime.addScene("Types", [file](Runtime& rt) { file->build(rt.links()); });
        runtime.loadScene("Types");
    }
    SceneObject find(const std::string& name) { return runtime.scene().findByName(name); }
    // Built before the constructor body runs, although it is declared last, so its type registry
    // is ready for the calls there.
    Runtime runtime;
};

TEST_F(PathsAndCrowdTypes, SceneFilesSetEveryFieldOfTheLeaderBehaviours) {
    const MouseNavi3& drawing = *find("Player3").get<MouseNavi3>();
    EXPECT_EQ(drawing.playerTag, "Other");
    EXPECT_EQ(drawing.groundTag, "Snow");
    EXPECT_FLOAT_EQ(drawing.step, 1.5f);
    EXPECT_EQ(drawing.maxPathLength, 7);
    // Prefab fields are compared by the name of their template, while fields that point at scene
    // objects are compared with the object itself.
    EXPECT_EQ(drawing.dotPrefab.name(), "Dot");
    EXPECT_TRUE(drawing.levelStart == find("Board"));
    EXPECT_EQ(drawing.dotPrefabEnemy.name(), "FollowerDot");
    EXPECT_EQ(drawing.enemiesMinus, 2);
    EXPECT_EQ(drawing.enemiesCount, 3);
    // Stops the test on a short list, since the next check indexes element 1. Looking at the
    // second entry also shows that the list keeps the order of the file.
    ASSERT_EQ(drawing.enemies.size(), 2u);
    EXPECT_TRUE(drawing.enemies[1] == find("F2"));
    EXPECT_TRUE(drawing.stickman == find("Figure"));
    EXPECT_TRUE(drawing.stickmanAnimator == find("Figure"));
    EXPECT_TRUE(drawing.build == find("House3"));
    EXPECT_EQ(drawing.effectTeleport.name(), "Teleport");
    EXPECT_EQ(drawing.effectDestroy.name(), "Boom");
    EXPECT_TRUE(drawing.arrow == find("Arrow3"));
    EXPECT_TRUE(drawing.hand == find("Hand"));
    EXPECT_TRUE(drawing.buildSelect);
    // The scene holds plain numbers for these four states, so the checks tie them to the
    // constants: deletePoints 1 is kEraseDots, block 2 is kDragReleased, block1 1 is kPressed and
    // block2 1 is kLeftPlay. Renumbering a constant means changing kScene too.
    EXPECT_EQ(drawing.deletePoints, DrawingController::kEraseDots);
    EXPECT_EQ(drawing.block, DrawingController::kDragReleased);
    EXPECT_EQ(drawing.block1, DrawingController::kPressed);
    EXPECT_EQ(drawing.block2, DrawingController::kLeftPlay);

    const NaviControl2& walker = *find("Player3").get<NaviControl2>();
    EXPECT_FLOAT_EQ(walker.speedMove, 3.0f);
    EXPECT_FLOAT_EQ(walker.speedRotation, 4.0f);

    // The Hand component sits on the object named Marker; the object named Hand is a bare one that
    // MouseNavi3 points to.
    const Hand& marker = *find("Marker").get<Hand>();
    EXPECT_TRUE(marker.player1 && marker.player2 && marker.player3 && marker.player4);
    // The four objects differ from one another, as do the four effects below, so a field bound to
    // another player's member shows up here.
    EXPECT_TRUE(marker.player1Obj == find("F1"));
    EXPECT_TRUE(marker.player2Obj == find("F2"));
    EXPECT_TRUE(marker.player3Obj == find("Player3"));
    EXPECT_TRUE(marker.player4Obj == find("House3"));
    EXPECT_EQ(marker.player1Effect.name(), "Teleport");
    EXPECT_EQ(marker.player2Effect.name(), "Boom");
    EXPECT_EQ(marker.player3Effect.name(), "Selected");
    EXPECT_EQ(marker.player4Effect.name(), "Dot");

    EXPECT_TRUE(find("Pointer").get<Arrow>()->player == find("Player3"));
}

TEST_F(PathsAndCrowdTypes, SceneFilesSetEveryFieldOfTheCrowdBehaviours) {
    const MouseNaviEnemy& follower = *find("Follower").get<MouseNaviEnemy>();
    EXPECT_TRUE(follower.stickman == find("Figure"));
    // The animator names a different object from stickman, so swapping the two bindings would
    // fail.
    EXPECT_TRUE(follower.stickmanAnimator == find("F1"));
    EXPECT_TRUE(follower.levelStart == find("Board"));
    EXPECT_TRUE(follower.playerObject == find("Player3"));
    EXPECT_FLOAT_EQ(follower.timeSpawn, 0.75f);
    EXPECT_TRUE(follower.onStickman);
    EXPECT_EQ(follower.effectTeleport.name(), "Teleport");
    EXPECT_EQ(follower.effectDestroy.name(), "Boom");
    // Creation starts every follower on an empty path of its own, standing still.
    EXPECT_TRUE(follower.path.empty());
    // The scene says true here, F1 for the path and F2 for player. All three load without error
    // and are then overwritten, player with the follower's own object.
    EXPECT_FALSE(follower.isDone);
    EXPECT_TRUE(follower.player == find("Follower"));

    const NaviControlEnemy& mover = *find("Follower").get<NaviControlEnemy>();
    EXPECT_FLOAT_EQ(mover.speedMove, 6.0f);
    EXPECT_FLOAT_EQ(mover.speedRotation, 7.0f);

    const Stickman& waiting = *find("Waiting").get<Stickman>();
    EXPECT_TRUE(waiting.levelStart == find("Board"));
    // A number in this component, unlike the stickman of MouseNaviEnemy, which refers to a scene
    // object.
    EXPECT_EQ(waiting.stickman, 3);
}

}  // namespace
}  // namespace dw
