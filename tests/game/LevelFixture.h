#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ScriptedPointer.h"
#include "crowd/MouseNaviEnemy.h"
#include "level/LevelStart.h"
#include "paths/DrawingController.h"
#include "paths/Hand.h"
#include "paths/SlotPathState.h"
#include "platform/loop/Runtime.h"

namespace dw::paths_test {

// One physics step per frame, so a contact is settled in the frame after things meet.
constexpr float kFrame = 0.02f;
// Frames from a release until its 0.25-second check has run.
constexpr int kReleaseCheckFrames = 13;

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

}  // namespace dw::paths_test
