/*
 * Builds two kinds of scene for the tests and drives them frame by frame. LevelFixture makes one
 * playable level with a leader, house, arrow and followers per slot, and steers it through a
 * simulated pointer. The free functions below it make a game scene with saved settings, a level
 * manager, windows and a row of levels, which must be registered, then loaded and started, before
 * it is read. Both sides go through the slot tables, whose member pointers let one piece of code
 * fill the fields of any slot.
 */
#include "support/LevelFixture.h"

#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "crowd/NaviControlEnemy.h"
#include "crowd/Stickman.h"
#include "level/DeleteAll.h"
#include "level/PlayerPrefsManager.h"
#include "level/SlotTable.h"
#include "paths/Arrow.h"
#include "paths/MouseNavi.h"
#include "paths/MouseNavi2.h"
#include "paths/MouseNavi3.h"
#include "paths/MouseNavi4.h"
#include "paths/NaviControl.h"
#include "paths/NaviControl2.h"
#include "paths/NaviControl3.h"
#include "paths/NaviControl4.h"
#include "platform/anim/Animator.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/Camera.h"
#include "platform/scene/TemplateDesc.h"
#include "platform/scene/VolumeComponent.h"

namespace dw::test_support {

namespace {

// Height of a leader's origin above the ground's top, which lies at y = 0.
constexpr float kStandingHeight = 0.15f;
constexpr float kTrailSpacing = 1.5f;
// Names that addSlot and addFollowers look up later, so a template used there has to be listed
// here too.
const char* const kTemplates[] = {"Dot", "FollowerDot", "Teleport", "Boom", "Selected"};

// Carries nothing but a name, in both the descriptor and its JSON, and no components.
Template makeTemplate(const std::string& name) {
    auto desc = std::make_shared<TemplateDesc>();
    desc->name = name;
    desc->description = Json{{"name", name}};
    desc->file = "LevelFixture";
    return Template{desc};
}

// Returns the controller through its base type, so callers can fill the shared fields without
// knowing which slot's class they got.
template <class Controller, class Follower>
DrawingController& addLeaderBehaviours(Scene& scene, SceneObject leader) {
    DrawingController& added = scene.add<Controller>(leader);
    scene.add<Follower>(leader);
    return added;
}

// Each slot has its own pair of classes, so the number has to be turned into types here. Anything
// outside 1 to 3 gets the fourth pair.
DrawingController& addLeaderBehaviours(Scene& scene, SceneObject leader, int slot) {
    switch (slot) {
        case 1:
            return addLeaderBehaviours<MouseNavi, NaviControl>(scene, leader);
        case 2:
            return addLeaderBehaviours<MouseNavi2, NaviControl2>(scene, leader);
        case 3:
            return addLeaderBehaviours<MouseNavi3, NaviControl3>(scene, leader);
        default:
            return addLeaderBehaviours<MouseNavi4, NaviControl4>(scene, leader);
    }
}

// The marker has separate fields per slot, so these arrays of their addresses let the number
// choose one. The slot must be from 1 to 4, because slot - 1 is used as an index without a check.
void wireHand(Hand& marker, int slot, SceneObject leader, const Template& effect) {
    SceneObject* leaders[] = {&marker.player1Obj, &marker.player2Obj, &marker.player3Obj,
                              &marker.player4Obj};
    Template* effects[] = {&marker.player1Effect, &marker.player2Effect, &marker.player3Effect,
                           &marker.player4Effect};
    *leaders[slot - 1] = leader;
    *effects[slot - 1] = effect;
}

// Builds names such as House3. The fixture's lookups use the same helper as its builders, so the
// two always agree on a name.
std::string numbered(const std::string& name, int slot) {
    return name + std::to_string(slot);
}

// Without a parent argument the object gets an empty parent handle.
SceneObject hiddenObject(Scene& scene, const std::string& name, SceneObject parent = {}) {
    SceneObject made = scene.create(name, parent);
    made.setActive(false);
    return made;
}

void addDeleteAll(Scene& scene) {
    scene.add<DeleteAll>(scene.create("Wipe"));
}

// The canvas and its three windows start hidden, while the buttons and labels keep their own
// active state. Each label component is added before the manager's reference is set to its object.
// Object names matter here, since tests and fillBoard find them by path, such as
// Canvas/LevelLabel.
void buildInterface(Scene& scene, ManagerLevels& manager) {
    manager.canvas = hiddenObject(scene, "Canvas");
    SceneObject label = scene.create("LevelLabel", manager.canvas);
    scene.add<Label>(label);
    manager.textLevel.object = label;
    manager.pauseWindow = hiddenObject(scene, "Pause", manager.canvas);
    manager.winWindow = hiddenObject(scene, "WinWindow", manager.canvas);
    manager.loseWindow = hiddenObject(scene, "LoseWindow", manager.canvas);
    manager.buttonSoundOn = scene.create("SoundOn", manager.canvas);
    manager.buttonSoundOff = scene.create("SoundOff", manager.canvas);
    manager.buttonVibroOn = scene.create("VibroOn", manager.canvas);
    manager.buttonVibroOff = scene.create("VibroOff", manager.canvas);
    manager.buttonMusicOn = scene.create("MusicOn", manager.canvas);
    manager.buttonMusicOff = scene.create("MusicOff", manager.canvas);
    manager.buttonReduceMotionOn = scene.create("ReduceMotionOn", manager.canvas);
    manager.buttonReduceMotionOff = scene.create("ReduceMotionOff", manager.canvas);
    SceneObject reason = scene.create("LoseReason", manager.loseWindow);
    scene.add<Label>(reason);
    manager.textLoseReason.object = reason;
}

// A negative deleteAllOrder creates the wiping object before the settings object, a positive one
// creates it after, and zero leaves it out. This lets a test choose which of the two comes first
// in the scene.
void buildGame(Runtime& runtime, const GameSceneShape& shape) {
    Scene& scene = runtime.scene();
    if (shape.deleteAllOrder < 0) {
        addDeleteAll(scene);
    }
    SceneObject settings = scene.create("Settings");
    auto& prefs = scene.add<PlayerPrefsManager>(settings);
    if (shape.deleteAllOrder > 0) {
        addDeleteAll(scene);
    }
    // The manager's object starts hidden and the settings component holds the handle to it, so the
    // manager is not running when the scene is built.
    prefs.manager = hiddenObject(scene, "Manager");
    auto& manager = scene.add<ManagerLevels>(prefs.manager);
    manager.lastLevel = shape.lastLevel;
    manager.nextCircleLevel = shape.nextCircleLevel;
    AudioMixer& mixer = runtime.links().addMixer("Master");
    mixer.expose("Pickup", "pickup");
    mixer.expose("Music", "music");
    manager.masterMixer = &mixer;
    buildInterface(scene, manager);
    // Levels come last because a fillLevel callback may look up the manager and the canvas by
    // name, as fillBoard does. Each level starts hidden, and its index in the list matches the
    // number in its name.
    for (int i = 0; i < shape.levelCount; ++i) {
        SceneObject level = hiddenObject(scene, "Level" + std::to_string(i));
        manager.levels.push_back(level);
        if (shape.fillLevel) {
            shape.fillLevel(runtime, level, i);
        }
    }
}

// Slots count from 1 and the tables from 0. The checked access throws for a slot outside the
// tables; slot 0 becomes a huge index and throws as well.
const SlotTable& boardSlot(int slot) {
    return slotTables().at(static_cast<std::size_t>(slot - 1));
}

// The starting text lets a test tell a label the board never wrote from one it did write.
Ref<RichLabel> addLabel(Scene& scene, const std::string& name, SceneObject parent) {
    SceneObject object = scene.create(name, parent);
    scene.add<RichLabel>(object).text = "untouched";
    return {object};
}

// Unlike addLeaderBehaviours this adds no walking component and leaves the controller disabled. It
// serves as a holder for the counts that setSlot writes, and its own per-frame rules do not change
// them.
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
    made->setEnabled(false);
    return *made;
}

// Needs the manager and the canvas label to exist already, since it finds both by path. All four
// slots get a leader, a controller and a house label whatever allPlayers says, so a test can also
// set values in slots that are not playing.
void fillBoard(Runtime& runtime, SceneObject level, std::int32_t allPlayers, bool tutorial) {
    Scene& scene = runtime.scene();
    auto& board = scene.add<LevelStart>(scene.create("Board", level));
    board.allPlayers = allPlayers;
    board.tutorial = tutorial;
    board.manager = scene.find("Manager");
    board.textLevel = scene.find("Canvas/LevelLabel");
    board.tutorialWindow = scene.create("Tutorial", level);
    board.tutorialWindow.setActive(false);
    board.tutorialLabel = scene.create("TutorialLabel", level);
    board.tutorialLabel.setActive(false);
    board.textWin = addLabel(scene, "WinTotals", level);
    board.textLose = addLabel(scene, "LoseTotals", level);
    for (int slot = 1; slot <= 4; ++slot) {
        // The table's entries are pointers to members of the board, so the same two assignments
        // below fill different fields on each pass.
        const SlotTable& fields = boardSlot(slot);
        SceneObject leader = scene.create("Player" + std::to_string(slot), level);
        addController(scene, leader, slot);
        board.*fields.leaderObject = leader;
        board.*fields.houseLabel = addLabel(scene, "House" + std::to_string(slot), level);
    }
}

}  // namespace

// The scene builder captures this fixture and the runtime keeps the pointer's address, so the
// fixture must not move once it is made. The input source is set before the scene is loaded.
LevelFixture::LevelFixture(LevelOptions options) : options_(options) {
    runtime.setInputSource(&pointer);
    runtime.addScene("Level", [this](Runtime&) { build(); });
    runtime.loadScene("Level");
}

// Leaders stand in a row 5 apart and centred on x = 0: slots 1 to 4 are at -7.5, -2.5, 2.5 and
// 7.5.
Vec3 LevelFixture::leaderStart(int slot) {
    return {-7.5f + 5.0f * static_cast<float>(slot - 1), kStandingHeight, -6.0f};
}

// Straight ahead of the leader, 12 units along z and at ground height.
Vec3 LevelFixture::houseCentre(int slot) {
    return {leaderStart(slot).x, 0.0f, 6.0f};
}

std::vector<Vec3> LevelFixture::trailToHouse(int slot) {
    std::vector<Vec3> points;
    const Vec3 start = leaderStart(slot);
    // Runs from z = -4.5 to z = 6 in steps of 1.5, which makes eight points with the last in the
    // house's centre. The leader's own position is left out because drawTrail presses there first.
    // The small margin keeps the last point should repeated adding ever round it slightly past the
    // house.
    for (float z = start.z + kTrailSpacing; z <= houseCentre(slot).z + 0.001f; z += kTrailSpacing) {
        points.push_back(ground(start.x, z));
    }
    return points;
}

// The path state belongs to the controller class and not to a scene object, so it can be read
// without looking up the leader.
const SlotPathState& LevelFixture::pathOf(int slot) {
    switch (slot) {
        case 1:
            return MouseNavi::pathState();
        case 2:
            return MouseNavi2::pathState();
        case 3:
            return MouseNavi3::pathState();
        default:
            return MouseNavi4::pathState();
    }
}

// Order matters here. Templates, board and hand are made before the slots, because addSlot finds
// them by name and copies them into each leader's fields.
void LevelFixture::build() {
    Scene& scene = runtime.scene();
    for (const char* name : kTemplates) {
        runtime.links().addTemplate(makeTemplate(name));
    }
    SceneObject camera = scene.create("Camera");
    camera.setTag("MainCamera");
    scene.add<Camera>(camera);
    camera.setPosition({0.0f, 30.0f, 0.0f});
    // A quarter turn about x makes the camera look straight down from 30 units up, over the middle
    // of the ground.
    camera.setRotation(rotationFromEuler({90.0f, 0.0f, 0.0f}));

    SceneObject groundObject = scene.create("Ground");
    groundObject.setTag("GameController");
    groundObject.setPosition({0.0f, -0.5f, 0.0f});
    // The box is 1 high and its centre is at -0.5, which puts its top at y = 0.
    scene.add<SolidBox>(groundObject).size = {40.0f, 1.0f, 40.0f};

    SceneObject boardObject = scene.create("Board");
    LevelStart& levelBoard = scene.add<LevelStart>(boardObject);
    // With its own rules off, the board keeps the counts that tests write into it, and
    // startWalking has to raise checkPlayers by hand.
    levelBoard.setEnabled(false);
    levelBoard.allPlayers = options_.slots;
    levelBoard.finger = scene.create("Finger");
    scene.add<AudioSource>(boardObject).sound = "Pickup";

    SceneObject handObject = scene.create("Hand");
    scene.add<SphereTrigger>(handObject).radius = 0.2f;
    scene.add<Hand>(handObject);
    // The marker starts inactive but is still found by name while the slots are wired.
    handObject.setActive(false);

    for (int slot = 1; slot <= options_.slots; ++slot) {
        addSlot(slot);
    }
}

// The slot must exist in the tables, since the lookup result is used without a null check. Names
// and tags come from the table, so the objects match what the game code searches for.
void LevelFixture::addSlot(int slot) {
    Scene& scene = runtime.scene();
    const SlotTable& table = *slotNumbered(slot);
    SceneObject leaderObject = scene.create(std::string(table.leaderName));
    leaderObject.setTag(std::string(table.leaderTag));
    leaderObject.setPosition(leaderStart(slot));
    scene.add<SphereTrigger>(leaderObject).radius = 0.5f;
    DrawingController& drawing = addLeaderBehaviours(scene, leaderObject, slot);
    scene.add<AudioSource>(leaderObject).sound = "Destroy";
    SceneObject figure = scene.create(numbered("Figure", slot), leaderObject);
    scene.add<Animator>(figure);

    SceneObject houseObject = scene.create(numbered("House", slot));
    houseObject.setTag(std::string(table.houseTag));
    if (options_.lowHouses) {
        // The low box spans y = -1.0 to -0.6. A leader's sphere of radius 0.5 at height 0.15
        // reaches down to -0.35, so it passes above the house without touching it.
        houseObject.setPosition(houseCentre(slot) + Vec3{0.0f, -0.8f, 0.0f});
        scene.add<BoxTrigger>(houseObject).size = {2.0f, 0.4f, 2.0f};
    } else {
        houseObject.setPosition(houseCentre(slot));
        // The normal box reaches from -1 to 1 in height, so a leader at standing height overlaps
        // it on arrival.
        scene.add<BoxTrigger>(houseObject).size = {2.0f, 2.0f, 2.0f};
    }
    scene.add<AudioSource>(houseObject).sound = "Select";

    SceneObject arrowObject = scene.create(numbered("Arrow", slot));
    scene.add<Arrow>(arrowObject).player = leaderObject;

    drawing.dotPrefab = runtime.findTemplate("Dot");
    drawing.dotPrefabEnemy = runtime.findTemplate("FollowerDot");
    drawing.effectTeleport = runtime.findTemplate("Teleport");
    drawing.effectDestroy = runtime.findTemplate("Boom");
    drawing.levelStart = scene.findByName("Board");
    // One object serves both fields: it is the visible figure and also carries the Animator.
    drawing.stickman = figure;
    drawing.stickmanAnimator = figure;
    drawing.build = houseObject;
    drawing.arrow = arrowObject;
    drawing.hand = scene.findByName("Hand");
    board().*table.leaderObject = leaderObject;
    wireHand(handMarker(), slot, leaderObject, runtime.findTemplate("Selected"));
    // Comes after the leader's controller exists, since each follower refers to the leader and is
    // added to that controller's list.
    addFollowers(slot, drawing);
}

// Followers get the slot's tag and names such as Follower2_0. With followersPerSlot at 0 the
// leader's list stays empty.
void LevelFixture::addFollowers(int slot, DrawingController& leaderController) {
    Scene& scene = runtime.scene();
    const SlotTable& table = *slotNumbered(slot);
    for (int i = 0; i < options_.followersPerSlot; ++i) {
        const std::string name = numbered("Follower", slot) + "_" + std::to_string(i);
        SceneObject object = scene.create(name);
        object.setTag(std::string(table.followerTag));
        // They queue behind the leader: the first is 1 unit back at z = -7, the next at -7.5, then
        // -8.
        object.setPosition(leaderStart(slot) + Vec3{0.0f, 0.0f, -1.0f - 0.5f * i});
        SphereTrigger& trigger = scene.add<SphereTrigger>(object);
        trigger.radius = 0.3f;
        // The trigger is off and the figure below is inactive, so a follower starts out unseen and
        // cannot be touched.
        trigger.setEnabled(false);
        MouseNaviEnemy& follower = scene.add<MouseNaviEnemy>(object);
        scene.add<NaviControlEnemy>(object);
        scene.add<AudioSource>(object).sound = "Destroy";
        SceneObject figure = scene.create(name + "_Figure", object);
        scene.add<Animator>(figure);
        figure.setActive(false);
        follower.stickman = figure;
        follower.stickmanAnimator = figure;
        follower.levelStart = scene.findByName("Board");
        follower.playerObject = leaderController.object();
        // Spawn times are staggered by a quarter second: 0.25, 0.5, 0.75 and so on.
        follower.timeSpawn = 0.25f * static_cast<float>(i + 1);
        follower.effectTeleport = runtime.findTemplate("Teleport");
        follower.effectDestroy = runtime.findTemplate("Boom");
        // The order in this list is the position that follower() takes, counted from 0.
        leaderController.enemies.push_back(object);
    }
}

// Looks the board up by name on each call and keeps no pointer, so the result belongs to the
// current scene. The cast is there because a const accessor hands out objects that tests may
// change.
LevelStart& LevelFixture::board() const {
    return *const_cast<Runtime&>(runtime).scene().findByName("Board").get<LevelStart>();
}

SceneObject LevelFixture::leader(int slot) const {
    return const_cast<Runtime&>(runtime).scene().findByName(
        std::string(slotNumbered(slot)->leaderName));
}

// Valid only for slots the options asked for; other slots have no leader in the scene, and the
// result is dereferenced unchecked.
DrawingController& LevelFixture::controller(int slot) const {
    return *controllerOf(leader(slot), *slotNumbered(slot));
}

SceneObject LevelFixture::house(int slot) const {
    return const_cast<Runtime&>(runtime).scene().findByName(numbered("House", slot));
}

SceneObject LevelFixture::arrow(int slot) const {
    return const_cast<Runtime&>(runtime).scene().findByName(numbered("Arrow", slot));
}

// This also runs during the build, when the hand is already inactive, so the search by name has to
// include inactive objects.
SceneObject LevelFixture::hand() const {
    return const_cast<Runtime&>(runtime).scene().findByName("Hand");
}

Hand& LevelFixture::handMarker() const {
    return *hand().get<Hand>();
}

// The checked access throws when the position is not below the number of followers.
SceneObject LevelFixture::follower(int slot, int position) const {
    return controller(slot).enemies.at(static_cast<std::size_t>(position));
}

MouseNaviEnemy& LevelFixture::followerOf(int slot, int position) const {
    return *follower(slot, position).get<MouseNaviEnemy>();
}

// Gathers every object whose name matches exactly, in the scene's own order, and gives an empty
// list when there is none. Unlike findByName it lets a test count objects that share a name.
std::vector<SceneObject> LevelFixture::named(const std::string& name) const {
    std::vector<SceneObject> found;
    for (const SceneObject& object : const_cast<Runtime&>(runtime).scene().objects()) {
        if (object.name() == name) {
            found.push_back(object);
        }
    }
    return found;
}

// A bare trigger sphere with a chosen tag, for making contact with something without moving a real
// leader there.
SceneObject LevelFixture::addToucher(const std::string& tag, Vec3 at, float radius) {
    SceneObject object = runtime.scene().create("Toucher");
    object.setTag(tag);
    object.setPosition(at);
    runtime.scene().add<SphereTrigger>(object).radius = radius;
    return object;
}

// Reuses the toucher for its tag and place, then switches its trigger off, so the figure starts
// without being touchable.
SceneObject LevelFixture::addStickman(const std::string& tag, std::int32_t slot, Vec3 at) {
    SceneObject object = addToucher(tag, at);
    object.get<SphereTrigger>()->setEnabled(false);
    Stickman& waiting = runtime.scene().add<Stickman>(object);
    waiting.levelStart = runtime.scene().findByName("Board");
    waiting.stickman = slot;
    return object;
}

void LevelFixture::frame(float seconds) {
    runtime.frame(seconds);
}

void LevelFixture::frames(int count, float seconds) {
    for (int i = 0; i < count; ++i) {
        frame(seconds);
    }
}

// The pointer is changed first and one frame is run after it, so the game has seen the press by
// the time this returns. Moving and releasing work the same way.
void LevelFixture::press(Vec3 world) {
    pointer.press(world);
    frame();
}

void LevelFixture::dragTo(Vec3 world) {
    pointer.moveTo(world);
    frame();
}

void LevelFixture::release() {
    pointer.lift();
    frame();
}

// Presses on the leader itself, since a trail begins there, then spends one frame on each point so
// that none is skipped. The extra frames at the end let the checks that follow a release finish
// before the test looks at the result.
void LevelFixture::drawTrail(int slot, const std::vector<Vec3>& points) {
    press(leader(slot).position());
    for (const Vec3& point : points) {
        dragTo(point);
    }
    release();
    frames(kReleaseCheckFrames);
}

// Makes the two counts equal, the state in which all players have their paths. No frame runs here,
// so the effect shows from the next one.
void LevelFixture::startWalking() {
    board().checkPlayers = board().allPlayers;
}

// The condition is tested before each frame and once more after the last, so it can succeed
// without running a frame, and a change made by the final frame still counts.
bool LevelFixture::runUntil(const std::function<bool()>& done, int mostFrames) {
    for (int i = 0; i < mostFrames; ++i) {
        if (done()) {
            return true;
        }
        frame();
    }
    return done();
}

// The shape is captured by value, so the caller's copy may go away before the scene is loaded.
// Nothing is built yet; loadAndStartGame does that.
void addGameScene(Runtime& runtime, GameSceneShape shape) {
    runtime.addScene("Game", [shape](Runtime& rt) { buildGame(rt, shape); });
}

void runSeconds(Runtime& runtime, double seconds, float frame) {
    // Rounding guards against division falling just short: 1 second at 0.1f gives about 9.9999999,
    // which truncation would turn into 9 frames and not 10.
    const auto frames = static_cast<int>(std::lround(seconds / frame));
    for (int i = 0; i < frames; ++i) {
        runtime.frame(frame);
    }
}

// Stops at the first frame after which the manager has started, so tests begin at the same early
// moment. Giving up after 100 frames, 2 seconds of game time, turns a manager that never starts
// into a clear error and not an endless loop.
void loadAndStartGame(Runtime& runtime) {
    runtime.loadScene("Game");
    for (int i = 0; i < 100; ++i) {
        runtime.frame(kFrame);
        if (managerOf(runtime).started) {
            return;
        }
    }
    throw std::runtime_error("the level manager never started");
}

// Throws when the component is absent, so a scene that was built wrongly fails with a message and
// not a null access.
ManagerLevels& managerOf(Runtime& runtime) {
    auto* manager = runtime.scene().find("Manager").get<ManagerLevels>();
    if (!manager) {
        throw std::runtime_error("no level manager in the scene");
    }
    return *manager;
}

// The path joins parent and child names with slashes, as in Canvas/WinWindow.
bool shown(Runtime& runtime, const std::string& path) {
    return runtime.scene().find(path).active();
}

// Returns every active level and not just the first, so a test can notice two levels shown at once
// or none.
std::vector<int> shownLevels(Runtime& runtime) {
    std::vector<int> indexes;
    const auto& levels = managerOf(runtime).levels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].active()) {
            indexes.push_back(static_cast<int>(i));
        }
    }
    return indexes;
}

std::string levelLabel(Runtime& runtime) {
    return managerOf(runtime).textLevel->text;
}

// Puts a board into the level at index 1 alone and leaves the others empty. boardOf and the label
// readers below look under Level1 for that reason.
void addBoardGame(Runtime& runtime, std::int32_t allPlayers, bool tutorial) {
    GameSceneShape shape;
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

// Writes a slot's whole state at once, replacing what was there. Path and finish values go to the
// board, while the collected and lost counts go to the leader's controller. Nothing reacts until
// the test runs a frame.
void setSlot(Runtime& runtime, int slot, const SlotState& state) {
    LevelStart& board = boardOf(runtime);
    const SlotTable& fields = boardSlot(slot);
    board.*fields.pathStatus = state.path;
    board.*fields.finish = state.finish;
    board.*fields.finishCount = state.count;
    board.*fields.finishNeeds = state.needs;
    // Asking for the base type finds the controller whichever of the four slot classes it is.
    auto* controller = (board.*fields.leaderObject).get<DrawingController>();
    controller->enemiesCount = state.collected;
    controller->enemiesMinus = state.lost;
}

std::string houseLabel(Runtime& runtime, int slot) {
    return (boardOf(runtime).*boardSlot(slot).houseLabel)->text;
}

// Takes the names fillBoard gives its two labels, WinTotals and LoseTotals.
std::string totalsLabel(Runtime& runtime, const std::string& name) {
    return runtime.scene().find("Level1/" + name).get<RichLabel>()->text;
}
}  // namespace dw::test_support
