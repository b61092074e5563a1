/*
 * Checks where frameView puts a camera so that world points land inside screen insets, and how far
 * backToFit says it must move. A test takes the authored set-up, asks for a Framing for some
 * screen size, then builds a real Camera at the framed position and projects the points through
 * it, so the fitting maths is measured against the camera's own projection. The sign of
 * Framing::back carries the result: above zero the view moved away from the field, below zero it
 * moved in, and zero leaves the authored position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/loop/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ViewFit.h"
#include "platform/scene/VolumeComponent.h"

namespace dw {
namespace {

// The game's own set-up: high behind the field, looking down at 56 degrees.
CameraSetUp gameSetUp() {
    return {Vec3{0.0f, 17.5f, -10.5f}, rotationFromEuler(Vec3{56.0f, 0.0f, 0.0f}), 52.0f, 0.3f};
}

// Top is far larger than the other sides, so the room left is off centre: on a 720x1600 screen it
// runs from x 20 to 700 and from y 90 to 1580.
const ScreenInsets kMargins{.left = 20.0f, .right = 20.0f, .top = 90.0f, .bottom = 20.0f};

std::vector<ViewTarget> targetsAt(std::initializer_list<Vec3> points,
                                  ScreenInsets insets = kMargins) {
    std::vector<ViewTarget> targets;
    for (const Vec3& point : points) {
        targets.push_back({point, insets});
    }
    return targets;
}

// A camera in a scene of its own, at the framed position, to measure with.
struct FramedCamera {
    // Members are built in this order, and it matters: the object is created in the runtime's
    // scene and the camera is added to that object. The camera is a reference to a component the
    // scene holds, so it must not be used after this struct is gone.
    Runtime runtime;
    SceneObject object = runtime.scene().create("Main Camera");
    Camera& camera = runtime.scene().add<Camera>(object);

    // The position comes separately from the set-up, so a test can measure the authored place and
    // a framed one with the same lens and angle. The screen size has to match the one given to
    // frameView, or the projected pixels would belong to another shape.
    FramedCamera(const CameraSetUp& setUp, Vec2 screen, Vec3 position) {
        runtime.setScreenSize(screen);
        object.setTag("MainCamera");
        object.setPosition(position);
        object.setRotation(setUp.rotation);
        camera.fieldOfView = setUp.fieldOfView;
        camera.nearClip = setUp.nearClip;
    }
};

struct Shape {
    const char* name;
    Vec2 screen;
};

const Shape kShapes[] = {
    {.name = "9:20 phone", .screen = {720.0f, 1600.0f}},
    {.name = "9:21 phone", .screen = {1080.0f, 2520.0f}},
    {.name = "3:4 tablet", .screen = {768.0f, 1024.0f}},
    {.name = "landscape", .screen = {1024.0f, 768.0f}},
};

// Leaders wide apart at the near edge and a house far back: what the tall screens cut.
const std::initializer_list<Vec3> kWideField = {
    {-3.6f, 0.15f, -5.5f}, {3.6f, 0.15f, -5.5f}, {-4.4f, 0.15f, -0.5f}, {0.0f, 0.0f, 8.0f}};

TEST(ViewFit, EveryTargetEndsInsideItsInsetsAsTheCameraProjectsIt) {
    const CameraSetUp setUp = gameSetUp();
    const std::vector<ViewTarget> targets = targetsAt(kWideField);
    for (const Shape& shape : kShapes) {
        const Framing framing = frameView(setUp, shape.screen, targets, {});
        FramedCamera framed(setUp, shape.screen, framing.position);
        float closest = 1e9f;  // the tightest target's distance inside its edges
        for (const ViewTarget& target : targets) {
            // x and y come back in pixels with y growing downwards, and z must be above zero
            // because a point behind the camera could still give pixels that look right.
            const Vec3 at = framed.camera.worldToScreen(target.point);
            EXPECT_GT(at.z, 0.0f) << shape.name;
            EXPECT_TRUE(target.insets.contain(Vec2{at.x, at.y}, shape.screen))
                << shape.name << ": " << at.x << ", " << at.y;
            // Keeps the smallest distance to an inset edge over the targets so far. On the 720
            // wide screen a point at x 30 is 10 from the left edge (30 - 20) and 670 from the
            // right one (720 - 20 - 30), so 10 would count.
            closest =
                std::min({closest, at.x - kMargins.left, shape.screen.x - kMargins.right - at.x,
                          at.y - kMargins.top, shape.screen.y - kMargins.bottom - at.y});
        }
        if (framing.back > 0.0f) {
            // Moved back just enough: one target sits on its edge.
            EXPECT_NEAR(closest, 0.0f, 0.05f) << shape.name;
        }
    }
}

TEST(ViewFit, TheAuthoredSetUpStaysToTheBitWhereTheTargetsAlreadyFit) {
    const CameraSetUp setUp = gameSetUp();
    // No tolerance in this test: where the targets fit, the authored position must come back
    // unchanged, not recomputed through a move of nearly zero.
    const Framing framing = frameView(setUp, {540.0f, 960.0f}, targetsAt(kWideField), {});
    EXPECT_EQ(framing.back, 0.0f);
    EXPECT_EQ(framing.position, setUp.position) << "not even a rounding of it";
    // A taller screen that still has room for them keeps it too.
    const Framing near = frameView(setUp, {540.0f, 1000.0f}, targetsAt({{0.0f, 0.0f, 0.0f}}), {});
    EXPECT_EQ(near.position, setUp.position);
}

TEST(ViewFit, MovesBackOnlyAlongTheViewAndNoFartherThanAllowed) {
    const CameraSetUp setUp = gameSetUp();
    const std::vector<ViewTarget> targets = targetsAt({{15.0f, 0.0f, 0.0f}, {-15.0f, 0.0f, 0.0f}});
    const std::optional<float> needed = backToFit(setUp, {540.0f, 960.0f}, targets);
    ASSERT_TRUE(needed);
    // The need must exceed the limit of 20 used next, otherwise the capped framing would never
    // meet its limit and the check on it would prove nothing.
    EXPECT_GT(*needed, 20.0f);
    const Framing capped = frameView(setUp, {540.0f, 960.0f}, targets, {.farthestBack = 20.0f});
    EXPECT_FLOAT_EQ(capped.back, 20.0f);
    const Vec3 moved = setUp.position - capped.position;
    // A cross product is zero when two vectors are parallel, so its length measures how far the
    // move strays sideways from the view direction. It says nothing about the distance moved,
    // which the check on back covers.
    EXPECT_NEAR(glm::length(glm::cross(moved, forwardOf(setUp.rotation))), 0.0f, 1e-4f)
        << "along the view only: the picture keeps its angle";
    // With a limit far above the need, frameView must move by just what backToFit reported, which
    // ties the two functions together.
    const Framing free = frameView(setUp, {540.0f, 960.0f}, targets, {.farthestBack = 1000.0f});
    EXPECT_FLOAT_EQ(free.back, *needed);
}

TEST(ViewFit, AWiderScreenNeverShowsTheFieldSmallerThanTheAuthoredShape) {
    const CameraSetUp setUp = gameSetUp();
    const std::vector<ViewTarget> targets = targetsAt(kWideField);
    // The height the field takes on the screen, as a share of the screen height.
    auto share = [&](Vec2 screen, Vec3 position) {
        FramedCamera framed(setUp, screen, position);
        // Screen y grows downwards, so the near point has the larger y and near - far is a
        // positive height. Dividing by the screen height makes screens of different sizes
        // comparable.
        const float near = framed.camera.worldToScreen({-3.6f, 0.15f, -5.5f}).y;
        const float far = framed.camera.worldToScreen({0.0f, 0.0f, 8.0f}).y;
        return (near - far) / screen.y;
    };
    const float authored = share({540.0f, 960.0f}, setUp.position);
    for (const Vec2 screen :
         {Vec2{768.0f, 1024.0f}, Vec2{1024.0f, 768.0f}, Vec2{1920.0f, 1080.0f}}) {
        const Framing framing = frameView(setUp, screen, targets, {});
        EXPECT_LT(framing.back, 0.0f) << "moved in on " << screen.x << "x" << screen.y;
        EXPECT_GT(share(screen, framing.position), authored);
        // With closerOnWider off, the same wide screens must keep the authored position exactly,
        // so the move in is a choice the caller can refuse.
        const Framing kept = frameView(setUp, screen, targets, {.closerOnWider = false});
        EXPECT_EQ(kept.position, setUp.position);
    }
}

TEST(ViewFit, InsetsThatLeaveNoRoomGiveNoFitAndKeepTheSetUp) {
    const CameraSetUp setUp = gameSetUp();
    // Top and bottom together take 1000 of the 960 pixels of height, so no distance can bring a
    // point inside.
    const ScreenInsets covered{.left = 0.0f, .right = 0.0f, .top = 900.0f, .bottom = 100.0f};
    const std::vector<ViewTarget> targets = targetsAt({{0.0f, 0.0f, 8.0f}}, covered);
    EXPECT_FALSE(backToFit(setUp, {540.0f, 960.0f}, targets));
    // An empty target list also gives no fit rather than a distance of zero.
    EXPECT_FALSE(backToFit(setUp, {540.0f, 960.0f}, {}));
    EXPECT_EQ(frameView(setUp, {540.0f, 960.0f}, targets, {}).position, setUp.position);
}

// The view moved back on a tall screen: a press anywhere on it, the edges included, casts a ray
// that meets the ground just under the finger, and the picture draws that ground point at
// the pixel pressed.
TEST(ViewFit, APressOnTheEdgeOfAFramedViewHitsTheGroundPointUnderIt) {
    const CameraSetUp setUp = gameSetUp();
    const Vec2 screen{720.0f, 1600.0f};
    const Framing framing = frameView(setUp, screen, targetsAt(kWideField), {});
    // Stops here unless the view really moved back, since the presses below are meant to test a
    // framed view and not the authored one.
    ASSERT_GT(framing.back, 0.0f);
    FramedCamera framed(setUp, screen, framing.position);
    SceneObject ground = framed.runtime.scene().create("Ground");
    ground.setTag("GameController");
    auto& box = framed.runtime.scene().add<SolidBox>(ground);
    box.size = {60.0f, 1.0f, 90.0f};
    // The box is 1 high and centred at -0.5, so its top face lies at y 0, the height the hits are
    // checked against.
    box.center = {0.0f, -0.5f, 0.0f};
    const Mat4 drawn = framed.camera.projectionMatrix() * framed.camera.viewMatrix();
    // On this 720x1600 screen 0.5, 719.5 and 1599.5 are half a pixel inside the left, right and
    // bottom edges.
    for (const Vec2 press : {Vec2{0.5f, 1200.0f}, Vec2{719.5f, 1200.0f}, Vec2{360.0f, 1599.5f},
                             Vec2{0.5f, 300.0f}, Vec2{28.8f, 1450.0f}}) {
        const std::optional<SceneRayHit> hit = framed.runtime.rayCastFromScreen(press);
        ASSERT_TRUE(hit) << press.x << ", " << press.y;
        EXPECT_EQ(hit->object, ground);
        EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
        const Vec3 back = framed.camera.worldToScreen(hit->point);
        EXPECT_NEAR(back.x, press.x, 0.02f);
        EXPECT_NEAR(back.y, press.y, 0.02f);
        const Vec4 clip = drawn * Vec4{hit->point, 1.0f};
        // Repeats the projection by hand from the drawing matrices, so picking and drawing are
        // compared without worldToScreen between them. Dividing by w gives -1 to 1 across the
        // screen: 0 becomes (0 + 1) * 0.5 * 720 = 360, the middle. The y line subtracts from 1
        // because clip y points up while pixels count down.
        EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f * screen.x, press.x, 0.02f);
        EXPECT_NEAR((1.0f - clip.y / clip.w) * 0.5f * screen.y, press.y, 0.02f);
    }
}

}  // namespace
}  // namespace dw
