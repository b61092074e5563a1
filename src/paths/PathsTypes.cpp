/*
 * Tells the type registry which behaviours exist, under which names, and which of their members
 * can be reached by name. Each field call ties a text name to a pointer to a member, and
 * registerPathsTypes runs the whole list, using templates where several classes share the same
 * fields. The strings are what scene files use, so renaming a member in C++ is harmless to scenes
 * as long as its string stays the same.
 */
#include "paths/PathsTypes.h"

#include "paths/Arrow.h"
#include "paths/GhostFinger.h"
#include "paths/Hand.h"
#include "paths/HintButton.h"
#include "paths/MarkerBob.h"
#include "paths/MouseNavi.h"
#include "paths/MouseNavi2.h"
#include "paths/MouseNavi3.h"
#include "paths/MouseNavi4.h"
#include "paths/NaviControl.h"
#include "paths/NaviControl2.h"
#include "paths/NaviControl3.h"
#include "paths/NaviControl4.h"
#include "paths/TrailGuide.h"
#include "platform/scene/TypeRegistry.h"

namespace dw {

namespace {

// The fields live in the shared base class, so one list serves the four slot classes, and a field
// added here reaches them all. The slot itself is not a field: it is fixed by the class, through
// the template argument of SlotController. The public member refusal is left out, being a result
// of play and not a setting.
template <class Controller>
void addDrawingController(TypeRegistry& types, const std::string& name) {
    types.add<Controller>(name)
        .field("playerTag", &DrawingController::playerTag)
        .field("groundTag", &DrawingController::groundTag)
        .field("step", &DrawingController::step)
        .field("maxPathLength", &DrawingController::maxPathLength)
        .field("dotPrefab", &DrawingController::dotPrefab)
        .field("levelStart", &DrawingController::levelStart)
        .field("dotPrefabEnemy", &DrawingController::dotPrefabEnemy)
        .field("enemiesMinus", &DrawingController::enemiesMinus)
        .field("enemiesCount", &DrawingController::enemiesCount)
        .field("enemies", &DrawingController::enemies)
        .field("stickman", &DrawingController::stickman)
        .field("stickmanAnimator", &DrawingController::stickmanAnimator)
        .field("build", &DrawingController::build)
        .field("effectTeleport", &DrawingController::effectTeleport)
        .field("effectDestroy", &DrawingController::effectDestroy)
        .field("arrow", &DrawingController::arrow)
        .field("hand", &DrawingController::hand)
        .field("buildSelect", &DrawingController::buildSelect)
        .field("deletePoints", &DrawingController::deletePoints)
        .field("block", &DrawingController::block)
        .field("block1", &DrawingController::block1)
        .field("block2", &DrawingController::block2)
        .field("dotSound", &DrawingController::dotSound)
        .field("dotSoundSteps", &DrawingController::dotSoundSteps)
        .field("rejectSound", &DrawingController::rejectSound)
        .field("soundGroup", &DrawingController::soundGroup)
        .field("rejectColor", &DrawingController::rejectColor)
        .field("refusedSeconds", &DrawingController::refusedSeconds)
        .field("reasonLine", &DrawingController::reasonLine)
        .field("outsideHouseText", &DrawingController::outsideHouseText)
        .field("outOfDotsText", &DrawingController::outOfDotsText);
}

// Follower here is the template parameter and hides the class dw::Follower; it stands for a
// leader's walker such as NaviControl. The path state is not registered, since it is a reference
// bound in the constructor.
template <class Follower>
void addPathFollower(TypeRegistry& types, const std::string& name) {
    types.add<Follower>(name)
        .field("speedMove", &PathFollower::speedMove)
        .field("speedRotation", &PathFollower::speedRotation);
}

// Three fields for each slot: the drawing flag, the leader object and the effect shown when its
// house is selected.
void addHand(TypeRegistry& types) {
    types.add<Hand>("Hand")
        .field("player1", &Hand::player1)
        .field("player1Obj", &Hand::player1Obj)
        .field("player1Effect", &Hand::player1Effect)
        .field("player2", &Hand::player2)
        .field("player2Obj", &Hand::player2Obj)
        .field("player2Effect", &Hand::player2Effect)
        .field("player3", &Hand::player3)
        .field("player3Obj", &Hand::player3Obj)
        .field("player3Effect", &Hand::player3Effect)
        .field("player4", &Hand::player4)
        .field("player4Obj", &Hand::player4Obj)
        .field("player4Effect", &Hand::player4Effect);
}

}  // namespace

// The class and its name must agree in each call: a mismatch still compiles, but would give a
// leader another slot's controller or walker.
void registerPathsTypes(TypeRegistry& types) {
    addDrawingController<MouseNavi>(types, "MouseNavi");
    addDrawingController<MouseNavi2>(types, "MouseNavi2");
    addDrawingController<MouseNavi3>(types, "MouseNavi3");
    addDrawingController<MouseNavi4>(types, "MouseNavi4");
    addPathFollower<NaviControl>(types, "NaviControl");
    addPathFollower<NaviControl2>(types, "NaviControl2");
    addPathFollower<NaviControl3>(types, "NaviControl3");
    addPathFollower<NaviControl4>(types, "NaviControl4");
    addHand(types);
    types.add<Arrow>("Arrow").field("player", &Arrow::player);
    types.add<MarkerBob>("MarkerBob")
        .field("amplitude", &MarkerBob::amplitude)
        .field("period", &MarkerBob::period);
    // A call to trace replaces leader and trail, so the scene's values for those two hold until
    // then. The house is not replaced and has to come from here for the straight route used when
    // the trail is empty.
    types.add<GhostFinger>("GhostFinger")
        .field("leader", &GhostFinger::leader)
        .field("house", &GhostFinger::house)
        .field("trail", &GhostFinger::trail)
        .field("height", &GhostFinger::height)
        .field("traceSeconds", &GhostFinger::traceSeconds)
        .field("dragSpeed", &GhostFinger::dragSpeed)
        .field("holdSeconds", &GhostFinger::holdSeconds);
    // One trail per slot, picked by slot number in trailOf.
    types.add<TrailGuide>("TrailGuide")
        .field("levelStart", &TrailGuide::levelStart)
        .field("finger", &TrailGuide::finger)
        .field("trail1", &TrailGuide::trail1)
        .field("trail2", &TrailGuide::trail2)
        .field("trail3", &TrailGuide::trail3)
        .field("trail4", &TrailGuide::trail4)
        .field("comesBack", &TrailGuide::comesBack)
        .field("idleSeconds", &TrailGuide::idleSeconds);
    // Besides its field, this type registers a method by name, so the string "Hint" must stay in
    // step with whatever refers to it.
    types.add<HintButton>("HintButton")
        .field("manager", &HintButton::manager)
        .handler("Hint", &HintButton::Hint);
}

}  // namespace dw
