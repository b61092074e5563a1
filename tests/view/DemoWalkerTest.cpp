/*
 * Drives a keyboard-controlled walker, its animator and a shadow switch through frames of 0.02
 * seconds. MoveObject turns keys and the camera's rotation into a body velocity, while PenquinAnim
 * reads keys by itself and sets the animator's flags, so the two can disagree about the same key.
 * What a key causes on the body or the mesh waits for a physics step, so those checks run more
 * than one frame before looking.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/RigidBody.h"
#include "support/ViewFixture.h"
#include "view/MoveObject.h"
#include "view/PenquinAnim.h"
#include "view/ReceiveShadowControl.h"

namespace dw {
namespace {

using namespace test_support;

struct Walker : ViewScene {
    SceneObject walker = make("Walker");
    MoveObject& mover = add<MoveObject>(walker);
    Animator& animator = add<Animator>(walker);
    PenquinAnim& anim = add<PenquinAnim>(walker);

    // The mover has its body once a frame has run, so call this only after frames().
    Vec3 velocity() const { return mover.body()->velocity(); }
    // Tells a flag that was set to false from one that was never set.
    bool parameterSent(const std::string& name) const {
        return animator.parameters().count(name) != 0;
    }
};

TEST(DemoWalkerCircle, AutoMoveRunsACircleOfRadiusThreeOrSixWithShift) {
    struct Case {
        bool shift;
        float speed;
        float radius;
    };
    for (const Case c : {Case{.shift = false, .speed = 3.0f, .radius = 3.0f},
                         Case{.shift = true, .speed = 6.0f, .radius = 6.0f}}) {
        SCOPED_TRACE(c.shift ? "with Shift" : "walking");
        Walker scene;
        scene.mover.autoMove = true;
        if (c.shift) {
            scene.keys.down(Key::LeftShift);
        }
        // Two frames bring the key and the motion into effect before the centre is measured from
        // the walker's position.
        scene.frames(2);
        // Heading 0 walks along +z and turns toward +x: the centre is off to the right.
        const Vec3 centre = scene.walker.position() + Vec3{c.radius, 0.0f, 0.0f};
        float nearest = 1e9f;
        float farthest = 0.0f;
        // Speed over radius is 1 radian a second in both cases, so a round takes 2 pi seconds,
        // about 314 frames.
        for (int frame = 0; frame < 320; ++frame) {  // a little more than one round
            scene.frames(1);
            const float r = glm::length(scene.walker.position() - centre);
            // Both extremes are kept, because a drifting or misplaced circle can still show the
            // right radius at single points.
            nearest = std::min(nearest, r);
            farthest = std::max(farthest, r);
            EXPECT_NEAR(glm::length(scene.velocity()), c.speed, 1e-4f);
            EXPECT_EQ(scene.velocity().y, 0.0f);
        }
        EXPECT_NEAR(nearest, c.radius, 0.1f);
        EXPECT_NEAR(farthest, c.radius, 0.1f);
    }
}

TEST(DemoWalkerInput, MovesOnTheGroundAsThePitchedCameraSeesIt) {
    struct Case {
        Key key;
        Vec3 cameraEuler;
        Vec3 velocity;
    };
    const float c30 = std::cos(glm::radians(30.0f));
    const float s215 = std::sin(glm::radians(215.0f));
    const float c215 = std::cos(glm::radians(215.0f));
    // At yaw 215 the ground direction (sin, cos) is about (-0.57, -0.82); times 2 * cos 30 that
    // makes x -0.99 and z -1.42. At yaw 90 the camera's right is -z, so Left walks along +z.
    const Case cases[] = {
        // Forward input along a camera pitched 30 down is shortened to cos 30: about 1.73.
        {.key = Key::W, .cameraEuler = {30.0f, 0.0f, 0.0f}, .velocity = {0.0f, 0.0f, 2.0f * c30}},
        {.key = Key::Up,
         .cameraEuler = {30.0f, 215.0f, 0.0f},
         .velocity = {2.0f * c30 * s215, 0.0f, 2.0f * c30 * c215}},
        {.key = Key::S, .cameraEuler = {30.0f, 0.0f, 0.0f}, .velocity = {0.0f, 0.0f, -2.0f * c30}},
        // The camera's right axis is level: sideways input keeps its full length.
        {.key = Key::D, .cameraEuler = {30.0f, 0.0f, 0.0f}, .velocity = {2.0f, 0.0f, 0.0f}},
        {.key = Key::Left, .cameraEuler = {30.0f, 90.0f, 0.0f}, .velocity = {0.0f, 0.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(keyName(c.key));
        Walker scene;
        scene.camera.setRotation(rotationFromEuler(c.cameraEuler));
        scene.keys.down(c.key);
        // The key has to be read first and the velocity set on a physics step after it; three
        // frames leave room for both.
        scene.frames(3);
        const Vec3 v = scene.velocity();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(v[axis], c.velocity[axis], 1e-4f) << "axis " << axis;
        }
        // The expected velocity is not of unit length, so it is normalised before the directions
        // are compared.
        EXPECT_NEAR(glm::dot(scene.walker.forward(), glm::normalize(c.velocity)), 1.0f, 1e-4f)
            << "faces where it walks";
    }
}

TEST(DemoWalkerInput, WithNoInputItStopsAndKeepsItsFacing) {
    Walker scene;
    scene.keys.down(Key::D);
    scene.frames(10);
    scene.keys.up(Key::D);
    scene.frames(10);
    EXPECT_EQ(scene.velocity(), Vec3{0.0f});
    EXPECT_EQ(scene.mover.direction(), Vec3{0.0f});
    // D under an unturned camera walked along +x, and that facing must outlast the input.
    EXPECT_NEAR(glm::dot(scene.walker.forward(), Vec3{1.0f, 0.0f, 0.0f}), 1.0f, 1e-5f);
    const Vec3 stopped = scene.walker.position();
    scene.frames(10);
    EXPECT_EQ(scene.walker.position(), stopped);
}

TEST(DemoWalkerAnimation, WalkEveryFrameRunOnlyOnChangeJumpForOneFrame) {
    Walker scene;
    // No key is down yet, but Walk and Jump are set all the same.
    scene.frames(3);
    EXPECT_TRUE(scene.parameterSent("Walk"));
    EXPECT_TRUE(scene.parameterSent("Jump"));
    EXPECT_FALSE(scene.parameterSent("Run")) << "Shift never touched: Run never set";

    scene.keys.down(Key::A);
    scene.keys.down(Key::Space);
    // The frame that first sees Space is the one that reports the jump, so it is checked before
    // the loop below.
    scene.frames(1);
    EXPECT_TRUE(scene.animator.getBool("Walk"));
    EXPECT_TRUE(scene.animator.getBool("Jump"));
    std::vector<bool> jumps;
    for (int frame = 0; frame < 5; ++frame) {  // Space still held
        scene.frames(1);
        jumps.push_back(scene.animator.getBool("Jump"));
    }
    EXPECT_EQ(jumps, std::vector<bool>(5, false)) << "true for exactly one frame per press";
    scene.keys.up(Key::A);
    scene.frames(1);
    EXPECT_FALSE(scene.animator.getBool("Walk"));

    scene.keys.down(Key::RightShift);
    scene.frames(1);
    EXPECT_TRUE(scene.animator.getBool("Run"));
    scene.keys.up(Key::RightShift);
    scene.frames(1);
    EXPECT_FALSE(scene.animator.getBool("Run"));
}

TEST(DemoWalkerShift, MoveObjectLatchesTheShiftKeysButPenquinAnimReadsThemAsHeld) {
    Walker scene;
    scene.keys.down(Key::W);
    scene.keys.down(Key::LeftShift);
    scene.keys.down(Key::RightShift);
    scene.frames(3);
    // Two Shift keys down add 2 only once: the speed is 4, not 6.
    EXPECT_NEAR(glm::length(scene.velocity()), 4.0f, 1e-4f) << "running: speed 2 + 2";
    EXPECT_TRUE(scene.animator.getBool("Run"));
    // MoveObject reacts to the release itself, while PenquinAnim goes by whether a Shift is still
    // down.
    scene.keys.up(Key::RightShift);
    scene.frames(3);
    EXPECT_NEAR(glm::length(scene.velocity()), 2.0f, 1e-4f) << "one Shift up ends the run speed";
    EXPECT_TRUE(scene.animator.getBool("Run")) << "the other Shift is still held";
}

TEST(DemoWalkerBody, AnAddedBodyIsLockedAndAnExistingOneKeepsItsLocks) {
    {
        // The walker has no body here, so one must appear by the end of the first frame.
        Walker scene;
        scene.frames(1);
        RigidBody* body = scene.walker.get<RigidBody>();
        ASSERT_NE(body, nullptr) << "a body is added";
        EXPECT_EQ(scene.mover.body(), body);
        EXPECT_TRUE(body->rotationLocked());
        EXPECT_FALSE(body->useGravity());
    }
    {
        ViewScene scene;
        SceneObject walker = scene.make("Walker");
        // Added before the mover, so the mover finds it and makes none of its own.
        RigidBody& own = scene.add<RigidBody>(walker);
        MoveObject& mover = scene.add<MoveObject>(walker);
        scene.frames(1);
        EXPECT_EQ(mover.body(), &own);
        EXPECT_FALSE(own.rotationLocked()) << "left as the scene made it";
        // Gravity goes off on the scene's own body too; only its rotation lock is left alone.
        EXPECT_FALSE(own.useGravity());
        // The two are the body and the mover, so no second body was added.
        EXPECT_EQ(walker.componentCount(), 2u);
        // 50 frames are a full second, long enough for a fall to show.
        scene.frames(50);
        EXPECT_EQ(walker.position().y, 0.0f) << "no fall without gravity";
    }
}

TEST(ReceiveShadowSwitch, XFlipsTheMeshFlagOnTheNextPhysicsStep) {
    // Run from both starting values, so a switch that merely set or merely cleared the flag would
    // fail.
    for (const bool initially : {true, false}) {
        ViewScene scene;
        SceneObject thing = scene.make("Thing");
        MeshRenderer& mesh = scene.add<MeshRenderer>(thing);
        mesh.receiveShadows = initially;
        ReceiveShadowControl& control = scene.add<ReceiveShadowControl>(thing);
        scene.frames(2);
        EXPECT_EQ(mesh.receiveShadows, initially) << "read from the mesh first";
        scene.keys.down(Key::X);
        // Within a frame the physics step comes before the key is read, so the choice flips now
        // and the mesh follows one frame later.
        scene.frames(1);
        EXPECT_EQ(control.receiving(), !initially);
        EXPECT_EQ(mesh.receiveShadows, initially) << "set on the physics step, after the key";
        scene.frames(1);
        EXPECT_EQ(mesh.receiveShadows, !initially);
        // An up and a down in one poll make a new press without a frame in between.
        scene.keys.up(Key::X);
        scene.keys.down(Key::X);
        scene.frames(2);
        EXPECT_EQ(mesh.receiveShadows, initially);
    }
}

}  // namespace
}  // namespace dw
