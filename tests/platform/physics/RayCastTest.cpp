/*
 * Checks which volume a ray meets first and where. The fixture builds one scene that the tests
 * share, and a table of rays compares owner, point, normal and distance with values worked out by
 * hand. Further tests change the scene between casts, by switching, moving, resizing, scaling and
 * removing volumes, and expect the next cast to see it without a detection in between. The last
 * test has two volumes in the same place and expects the lower id to win.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "platform/physics/PhysicsWorld.h"

namespace dw {
namespace {

constexpr BodyOwner kGround = 1;
constexpr BodyOwner kBall = 2;
constexpr BodyOwner kCrate = 3;
constexpr BodyOwner kTurnedCrate = 4;
constexpr BodyOwner kSmallCrate = 5;

// Used for two different lengths. A ray 0.5 off the centre of the unit ball enters it sqrt(1 -
// 0.25) = 0.866 before the middle, at z = 4.134. The crate turned by 30 degrees has its face 1
// unit from its centre, and a ray along x meets that face 1 / 0.866 = 1.155 from the centre, at x
// = -3.845.
const float kCos30 = std::sqrt(3.0f) / 2.0f;
const float kInvSqrt2 = 1.0f / std::sqrt(2.0f);

// A ground whose top is y = 0, with a ball, two crates and a turned crate standing on it.
class PhysicsRay : public testing::Test {
protected:
    PhysicsRay() {
        ground = place(world.addSolidBox(kGround, {10, 0.5f, 10}), {0, -0.5f, 0});
        ball = place(world.addSphereTrigger(kBall, 1.0f), {0, 1, 5});
        crate = place(world.addBoxTrigger(kCrate, Vec3{1.0f}), {5, 1, 0});
        place(world.addBoxTrigger(kTurnedCrate, Vec3{1.0f}), {-5, 1, 0},
              rotationAbout(kWorldUp, 30.0f));
        // Lies behind the ball for a ray along +z at y = 1: the ball is met at z = 4, this crate
        // at z = 9.5.
        smallCrate = place(world.addBoxTrigger(kSmallCrate, Vec3{0.5f}), {0, 1, 10});
    }

    BodyId place(BodyId id, Vec3 position, Quat rotation = identityRotation()) {
        world.setTransform(id, position, rotation);
        return id;
    }

    // A miss becomes nullopt, so hits and misses can both be checked with a single EXPECT_EQ.
    std::optional<BodyOwner> ownerHit(Vec3 origin, Vec3 direction) const {
        const std::optional<RayHit> hit = world.rayCast(origin, direction);
        return hit ? std::optional<BodyOwner>{hit->owner} : std::nullopt;
    }

    PhysicsWorld world;
    BodyId ground = 0;
    BodyId ball = 0;
    BodyId crate = 0;
    BodyId smallCrate = 0;
};

struct RayCase {
    std::string name;
    Vec3 origin;
    // Need not have unit length: BallBeforeSmallCrate passes {0, 0, 3}.
    Vec3 direction;
    BodyOwner owner;
    Vec3 point;
    Vec3 normal;
    // In world units, whatever the length of direction; the same case still expects 9 and not 3.
    float distance;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case.
void PrintTo(const RayCase& c, std::ostream* out) {
    *out << c.name;
}

// The "Before" cases have a second volume further along the ray, so taking any hit but the nearest
// fails. FromInsideTheBall starts at the ball's centre and expects the crate behind it: the volume
// a ray starts in is not a hit. FromFarAway covers almost 2000 units and must still be right to
// 0.001.
const RayCase kRayCases[] = {
    {.name = "BallHeadOn",
     .origin = {0, 1, -5},
     .direction = {0, 0, 1},
     .owner = kBall,
     .point = {0, 1, 4},
     .normal = {0, 0, -1},
     .distance = 9.0f},
    {.name = "BallOffCentre",
     .origin = {0, 1.5f, -5},
     .direction = {0, 0, 1},
     .owner = kBall,
     .point = {0, 1.5f, 5 - kCos30},
     .normal = {0, 0.5f, -kCos30},
     .distance = 10 - kCos30},
    // Enters the ball at (0.6, 1.8) from the ball's centre, three units down a diagonal.
    {.name = "BallSlanting",
     .origin = {0.6f + 3 * kInvSqrt2, 1.8f + 3 * kInvSqrt2, 5},
     .direction = {-1, -1, 0},
     .owner = kBall,
     .point = {0.6f, 1.8f, 5},
     .normal = {0.6f, 0.8f, 0},
     .distance = 3.0f},
    {.name = "GroundFromAbove",
     .origin = {2, 10, -3},
     .direction = {0, -1, 0},
     .owner = kGround,
     .point = {2, 0, -3},
     .normal = {0, 1, 0},
     .distance = 10.0f},
    {.name = "BallBeforeGround",
     .origin = {0, 10, 5},
     .direction = {0, -1, 0},
     .owner = kBall,
     .point = {0, 2, 5},
     .normal = {0, 1, 0},
     .distance = 8.0f},
    {.name = "CrateFace",
     .origin = {0, 1, 0},
     .direction = {1, 0, 0},
     .owner = kCrate,
     .point = {4, 1, 0},
     .normal = {-1, 0, 0},
     .distance = 4.0f},
    {.name = "TurnedCrateFace",
     .origin = {0, 1, 0},
     .direction = {-1, 0, 0},
     .owner = kTurnedCrate,
     .point = {-5 + 1 / kCos30, 1, 0},
     .normal = {kCos30, 0, -0.5f},
     .distance = 5 - 1 / kCos30},
    {.name = "BallBeforeSmallCrate",
     .origin = {0, 1, -5},
     .direction = {0, 0, 3},
     .owner = kBall,
     .point = {0, 1, 4},
     .normal = {0, 0, -1},
     .distance = 9.0f},
    {.name = "SmallCrateBeforeBall",
     .origin = {0, 1, 20},
     .direction = {0, 0, -1},
     .owner = kSmallCrate,
     .point = {0, 1, 10.5f},
     .normal = {0, 0, 1},
     .distance = 9.5f},
    {.name = "FromInsideTheBall",
     .origin = {0, 1, 5},
     .direction = {0, 0, 1},
     .owner = kSmallCrate,
     .point = {0, 1, 9.5f},
     .normal = {0, 0, -1},
     .distance = 4.5f},
    {.name = "FromFarAway",
     .origin = {-2000, 1, 0},
     .direction = {1, 0, 0},
     .owner = kTurnedCrate,
     .point = {-5 - 1 / kCos30, 1, 0},
     .normal = {-kCos30, 0, 0.5f},
     .distance = 1995 - 1 / kCos30},
};

class PhysicsRayCases : public PhysicsRay, public testing::WithParamInterface<RayCase> {};

TEST_P(PhysicsRayCases, ReturnsTheNearestHit) {
    const RayCase& c = GetParam();
    const std::optional<RayHit> hit = world.rayCast(c.origin, c.direction);
    // Stops the test on a miss, because the checks below dereference the hit.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->owner, c.owner);
    const Vec3 normal = glm::normalize(c.normal);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(hit->point[axis], c.point[axis], 1e-3f) << "point axis " << axis;
        EXPECT_NEAR(hit->normal[axis], normal[axis], 1e-3f) << "normal axis " << axis;
    }
    // A tighter bound than the one per axis, which would let a slightly stretched normal through.
    EXPECT_NEAR(glm::length(hit->normal), 1.0f, 1e-5f);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
}

// The case names become parts of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scene, PhysicsRayCases, testing::ValuesIn(kRayCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(PhysicsRay, ReportsTheBodyThatWasHit) {
    const std::optional<RayHit> hit = world.rayCast({0, 1, 20}, {0, 0, -1});
    ASSERT_TRUE(hit.has_value());
    // Owners are chosen by the caller; here it is the id given out by the world that has to match.
    EXPECT_EQ(hit->body, smallCrate);
}

TEST_F(PhysicsRay, MissesWhenNothingIsInTheWay) {
    EXPECT_EQ(ownerHit({0, 1, 0}, {0, 1, 0}), std::nullopt);
    EXPECT_EQ(ownerHit({0, 1, 0}, {0, 0, -1}), std::nullopt);
    // A zero direction gives no line to follow and counts as a miss.
    EXPECT_EQ(ownerHit({0, 10, 0}, {0, 0, 0}), std::nullopt);
}

TEST_F(PhysicsRay, PassesThroughDisabledVolumes) {
    // With the ball off, the same ray goes on to the small crate, and with that off too it finds
    // nothing.
    world.setEnabled(ball, false);
    EXPECT_EQ(ownerHit({0, 1, -5}, {0, 0, 1}), kSmallCrate);
    world.setEnabled(smallCrate, false);
    EXPECT_EQ(ownerHit({0, 1, -5}, {0, 0, 1}), std::nullopt);
    world.setEnabled(ground, false);
    EXPECT_EQ(ownerHit({2, 10, -3}, {0, -1, 0}), std::nullopt);

    // Comes back where it stood, without being placed again.
    world.setEnabled(ball, true);
    EXPECT_EQ(ownerHit({0, 1, -5}, {0, 0, 1}), kBall);
}

TEST_F(PhysicsRay, FollowsVolumesThatMovedOrChangedSince) {
    // No detection in between: the ray has to see the new places and sizes by itself.
    place(ball, {0, 1, -20});
    // The ball is now behind the ray's start, so only the ray turned the other way finds it.
    EXPECT_EQ(ownerHit({0, 1, -5}, {0, 0, 1}), kSmallCrate);
    EXPECT_EQ(ownerHit({0, 1, -5}, {0, 0, -1}), kBall);

    world.setSphereRadius(ball, 0.2f);
    // The ball now reaches up to y = 1.2, so a ray at y = 1.5 passes over it. With its former
    // radius of 1 it would have been hit.
    EXPECT_EQ(ownerHit({0, 1.5f, -5}, {0, 0, -1}), std::nullopt);
    world.setBoxHalfExtents(crate, {1, 3, 1});
    EXPECT_EQ(ownerHit({5, 10, 0}, {0, -1, 0}), kCrate);
    // The scale multiplies the half extents set above: 1 * 3 along z puts the near face at z = -3.
    world.setTransform(crate, {5, 1, 0}, identityRotation(), {1, 1, 3});
    const std::optional<RayHit> scaled = world.rayCast({5, 1, -10}, {0, 0, 1});
    ASSERT_TRUE(scaled.has_value());
    EXPECT_NEAR(scaled->point.z, -3.0f, 1e-4f);

    world.remove(smallCrate);
    // With the small crate gone, the ray runs on to the ball near z = -20.
    EXPECT_EQ(ownerHit({0, 1, 20}, {0, 0, -1}), kBall);
}

// A tie is settled by id, so the answer must not depend on the order in which the volumes are
// stored or visited.
TEST(PhysicsRayTie, TwoVolumesMetAtTheSameDistanceGoToTheLowerIdWhereverTheyAreKept) {
    PhysicsWorld world;
    const Vec3 where{0, 1, 0};
    const BodyId first = world.addSphereTrigger(10, 1.0f);
    const BodyId second = world.addSphereTrigger(20, 1.0f);
    world.setTransform(first, where, identityRotation());
    world.setTransform(second, where, identityRotation());
    ASSERT_EQ(world.rayCast({0, 1, 10}, {0, 0, -1})->body, first);

    // A volume made later takes the first one's place in memory; the older one still wins.
    world.remove(first);
    const BodyId third = world.addSphereTrigger(30, 1.0f);
    world.setTransform(third, where, identityRotation());
    EXPECT_EQ(world.rayCast({0, 1, 10}, {0, 0, -1})->body, second);
    // Switching off and on may change where the volume is kept but not its id, so it still wins
    // over the third.
    world.setEnabled(second, false);
    world.setEnabled(second, true);
    EXPECT_EQ(world.rayCast({0, 1, 10}, {0, 0, -1})->body, second);
}

}  // namespace
}  // namespace dw
