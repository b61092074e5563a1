#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "crowd/MouseNaviEnemy.h"
#include "level/LevelStart.h"
#include "level/ManagerLevels.h"
#include "paths/DrawingController.h"
#include "paths/Hand.h"
#include "paths/SlotPathState.h"
#include "platform/loop/Runtime.h"
#include "support/FrameTime.h"
#include "support/ScriptedPointer.h"

// The game tests' fixture: the scenes they build in code, driven at one frame time. A tiny
// level for the behaviours of play (LevelFixture), and the scene "Game" with its settings, level
// manager and levels for the level flow, optionally with a board in level 1.
namespace dw::test_support {

// Frames from a release until its 0.25-second check has run.
constexpr int kReleaseCheckFrames = 13;
// Frames from a refusing release check until the grey trail's erase is under way: the
// controller's `refusedSeconds` by default, 0.75 s.
constexpr int kRefusedHoldFrames = 38;

struct LevelOptions {
    int slots = 1;
    int followersPerSlot = 0;
    // Sunk so deep that only the hand marker reaches them: a walk then ends at the last dot
    // without the leader ever arriving.
    bool lowHouses = false;
};

// A tiny level built in code: a camera looking straight down at a 40 x 40 ground, the board
// (its own rules switched off: tests play them by hand), the hand marker and, per slot, a
// leader with its controller and path follower, a house 12 units ahead, an arrow and a column
// of followers behind the leader.
class LevelFixture {
public:
    explicit LevelFixture(LevelOptions options = {});

    Runtime runtime;
    ScriptedPointer pointer{runtime};

    static Vec3 leaderStart(int slot);
    static Vec3 houseCentre(int slot);
    static Vec3 ground(float x, float z) { return {x, 0.0f, z}; }
    // Ground points 1.5 apart from the leader to the middle of its house.
    static std::vector<Vec3> trailToHouse(int slot);
    static const SlotPathState& pathOf(int slot);

    LevelStart& board() const;
    SceneObject leader(int slot) const;
    DrawingController& controller(int slot) const;
    SceneObject house(int slot) const;
    SceneObject arrow(int slot) const;
    SceneObject hand() const;
    Hand& handMarker() const;
    SceneObject follower(int slot, int position) const;
    MouseNaviEnemy& followerOf(int slot, int position) const;
    std::vector<SceneObject> named(const std::string& name) const;

    // A plain object with a sphere trigger, for whatever a test needs to touch.
    SceneObject addToucher(const std::string& tag, Vec3 at, float radius = 0.3f);
    // A waiting stickman; like the scene data, it starts with its trigger off.
    SceneObject addStickman(const std::string& tag, std::int32_t slot, Vec3 at);

    void frame(float seconds = kFrame);
    void frames(int count, float seconds = kFrame);
    void press(Vec3 world);
    void dragTo(Vec3 world);
    void release();
    // Press on the leader, one drag point per frame, release, and wait out the release check.
    void drawTrail(int slot, const std::vector<Vec3>& points);
    // What the board's rules do once every slot shows its tag.
    void startWalking();
    bool runUntil(const std::function<bool()>& done, int mostFrames = 1000);

private:
    void build();
    void addSlot(int slot);
    void addFollowers(int slot, DrawingController& leaderController);

    LevelOptions options_;
};

// The scene "Game".

// Shape of the scene "Game" built in code: the settings object, the level manager (hidden
// until the settings object shows it) with its interface, and plain hidden level objects.
struct GameSceneShape {
    int levelCount = 21;
    std::int32_t lastLevel = 20;
    std::int32_t nextCircleLevel = 5;
    // 0: no DeleteAll; -1: made before the settings object; 1: after it.
    int deleteAllOrder = 0;
    // Puts what a level holds under its (hidden) level object.
    std::function<void(Runtime&, SceneObject level, int index)> fillLevel;
};

void addGameScene(Runtime& runtime, GameSceneShape shape = {});

// Whole frames of `frame` seconds, as many as come closest to `seconds`.
void runSeconds(Runtime& runtime, double seconds, float frame = kFrame);
// Loads "Game" and runs until the level manager has run its set-up.
void loadAndStartGame(Runtime& runtime);

ManagerLevels& managerOf(Runtime& runtime);
bool shown(Runtime& runtime, const std::string& path);
// Indexes of the level objects that are shown.
std::vector<int> shownLevels(Runtime& runtime);
std::string levelLabel(Runtime& runtime);

using Event = std::pair<ProgressionStatus, std::string>;

// A board in level 1 of the scene "Game".

// One slot's part of the board, plus its controller's crowd counters.
struct SlotState {
    bool finish = false;
    std::int32_t count = 0;
    std::int32_t needs = 0;
    std::int32_t collected = 0;
    std::int32_t lost = 0;
    std::string path = " ";
};

// A game whose level 1 holds a board, the four leaders with their slots' drawing controllers
// (switched off: only their counters matter here), the house and totals labels and a tutorial
// window. Labels start out reading "untouched".
void addBoardGame(Runtime& runtime, std::int32_t allPlayers, bool tutorial = false);

LevelStart& boardOf(Runtime& runtime);
// Slots 1 to 4.
void setSlot(Runtime& runtime, int slot, const SlotState& state);
std::string houseLabel(Runtime& runtime, int slot);
std::string totalsLabel(Runtime& runtime, const std::string& name);

}  // namespace dw::test_support
