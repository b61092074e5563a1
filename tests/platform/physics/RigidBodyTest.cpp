/*
 * Checks how rigid bodies move when the world is stepped: by their velocity, under gravity, from a
 * pose set by hand and after a collision with rotation free or locked. The fixture gives each test
 * a world of its own and advances it in fixed steps. Positions and velocities are compared with
 * values worked out from the step length. The last tests cover ids that were removed, and bodies
 * and triggers sharing a space without affecting each other.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace dw {
namespace {

// In seconds, so steps(50) is one second.
constexpr float kStep = 0.02f;

// Rounding adds up from step to step, so checks after many steps pass a wider tolerance.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

float angleBetween(Quat a, Quat b) {
    // inverse(a) * b is the turn that leads from a to b. It is normalised first because rounding
    // could push w out of the range an angle can be taken from.
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

class PhysicsBodies : public testing::Test {
protected:
    void steps(int count) {
        for (int i = 0; i < count; ++i) {
            world.stepBodies(kStep);
        }
    }

    PhysicsWorld world;
};

TEST_F(PhysicsBodies, MovesByItsVelocityWithoutGravity) {
    const BodyId body = world.addRigidBody(1, {1, 2, 3}, identityRotation());
    world.setGravityEnabled(body, false);
    world.setVelocity(body, {3, -1, 0.5f});

    // One second at {3, -1, 0.5} leads from {1, 2, 3} to {4, 1, 3.5}.
    steps(50);
    expectNear(world.bodyPosition(body), Vec3{4, 1, 3.5f}, 1e-3f);
    expectNear(world.velocity(body), Vec3{3, -1, 0.5f});
}

TEST_F(PhysicsBodies, FallsWithGravity) {
    const BodyId body = world.addRigidBody(1, {0, 10, 0}, identityRotation());
    world.setVelocity(body, {1, 0, 0});

    // Velocity changes before position, so step n falls n * 9.81 * 0.02 * 0.02. Over 50 steps that
    // is 0.003924 * 1275 = 5.003.
    steps(50);
    expectNear(world.velocity(body), Vec3{1, -9.81f, 0}, 1e-3f);
    // One second of semi-implicit Euler: a little further than the exact 4.905.
    EXPECT_NEAR(world.bodyPosition(body).y, 10 - 9.81f * 0.5f * (1 + kStep), 1e-3f);
    EXPECT_NEAR(world.bodyPosition(body).x, 1.0f, 1e-3f);

    // Switching gravity off keeps the speed gained so far. Only the 10 steps after it is on again
    // add to it, which makes 60 steps of gravity, or 1.2 seconds.
    world.setGravityEnabled(body, false);
    steps(10);
    expectNear(world.velocity(body), Vec3{1, -9.81f, 0}, 1e-3f);
    world.setGravityEnabled(body, true);
    steps(10);
    expectNear(world.velocity(body), Vec3{1, -9.81f * 1.2f, 0}, 1e-3f);
}

TEST_F(PhysicsBodies, PositionAndRotationSetByHandStay) {
    const BodyId body = world.addRigidBody(1, {0, 0, 0}, identityRotation());
    world.setGravityEnabled(body, false);
    const Quat turned = rotationAbout({0, 1, 0}, 70.0f);
    world.setBodyPosition(body, {5, 1, -2});
    world.setBodyRotation(body, turned);
    world.setVelocity(body, {0, 0, 2});

    steps(1);
    // One step at speed 2 adds 0.04 to z, counted from the position set by hand.
    expectNear(world.bodyPosition(body), Vec3{5, 1, -2 + 2 * kStep});
    EXPECT_LT(angleBetween(world.bodyRotation(body), turned), 0.01f);
}

struct LockCase {
    std::string name;
    // Passed to setRotationLocked in this order; an empty list leaves the body as it was created.
    std::vector<bool> lockCalls;
    bool turns;
};

void PrintTo(const LockCase& c, std::ostream* out) {
    *out << c.name;
}

class PhysicsBodyLock : public PhysicsBodies, public testing::WithParamInterface<LockCase> {};

// A glancing blow: friction at the contact spins whatever is free to turn.
TEST_P(PhysicsBodyLock, GlancingBlowTurnsOnlyAFreeBody) {
    // Starts turned, so a lock that put the body back to no rotation would fail as well.
    const Quat start = rotationAbout({1, 0, 0}, 20.0f);
    // The offset of 0.1 in y makes the blow glancing; the target lies straight ahead otherwise.
    const BodyId mover = world.addRigidBody(1, {-1, 0.1f, 0}, start);
    const BodyId target = world.addRigidBody(2, {0, 0, 0}, identityRotation(), 5.0f);
    for (BodyId body : {mover, target}) {
        world.setGravityEnabled(body, false);
    }
    for (bool locked : GetParam().lockCalls) {
        world.setRotationLocked(mover, locked);
        EXPECT_EQ(world.rotationLocked(mover), locked);
    }
    world.setVelocity(mover, {2, 0, 0});

    steps(50);
    // Without this the locked cases would also pass if the bodies flew past each other.
    EXPECT_GT(world.bodyPosition(target).x, 0.01f) << "the bodies never met";
    const float turned = angleBetween(world.bodyRotation(mover), start);
    if (GetParam().turns) {
        EXPECT_GT(turned, 1.0f);
    } else {
        EXPECT_LT(turned, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Locks, PhysicsBodyLock,
    testing::Values(LockCase{.name = "Free", .lockCalls = {}, .turns = true},
                    LockCase{.name = "Locked", .lockCalls = {true}, .turns = false},
                    LockCase{.name = "LockedTwice", .lockCalls = {true, true}, .turns = false},
                    LockCase{.name = "Unlocked", .lockCalls = {true, false}, .turns = true}),
    [](const auto& info) { return info.param.name; });

TEST_F(PhysicsBodies, RemovedBodiesAreGone) {
    const BodyId kept = world.addRigidBody(1, {0, 0, 0}, identityRotation());
    const BodyId gone = world.addRigidBody(2, {3, 0, 0}, identityRotation());
    world.setVelocity(gone, {1, 0, 0});
    world.remove(gone);
    // Removing an id again, or one that was not handed out here, must do nothing.
    world.remove(gone);
    world.remove(gone + 50);

    // Setting the velocity of a removed body has no effect, and reading it gives zero.
    world.setVelocity(gone, {5, 5, 5});
    steps(5);
    expectNear(world.velocity(gone), Vec3{0.0f});
    // The body that was kept still falls, so the removals did not disturb it.
    EXPECT_LT(world.bodyPosition(kept).y, 0.0f);
}

TEST_F(PhysicsBodies, BodiesAndTriggersDoNotMeet) {
    const BodyId ground = world.addSolidBox(1, {10, 0.5f, 10});
    world.setTransform(ground, {0, -0.5f, 0}, identityRotation());
    const BodyId trigger = world.addSphereTrigger(2, 1.0f);
    world.setTransform(trigger, {0, 1, 0}, identityRotation());
    const BodyId body = world.addRigidBody(3, {0, 1, 0}, identityRotation());
    // Bodies and triggers must not share an id, because calls such as remove and setTransform take
    // nothing else to tell them apart.
    EXPECT_NE(body, trigger);

    steps(50);
    // Free fall for one second leads from y = 1 to about -4. Had the ground, with its top at y =
    // 0, stopped the body, it would not get below -3.
    EXPECT_LT(world.bodyPosition(body).y, -3.0f);
    // The body started at the trigger's centre, yet that is not an enter.
    EXPECT_TRUE(world.detectEnters().empty());
    const std::optional<RayHit> hit = world.rayCast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, trigger);
}

}  // namespace
}  // namespace dw
