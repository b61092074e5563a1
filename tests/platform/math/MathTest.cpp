/*
 * Pins down the conventions of the math helpers: the order and signs of Euler turns, the range of
 * angles read back, shortest arcs, blending, look rotations and stepping towards a point. The
 * tests are tables of cases that mostly apply a rotation to a basis vector and compare the result
 * through expectNear, because different quaternions or angles can stand for the same rotation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Math.h"

namespace dw {
namespace {

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// Two images are enough to fix a rotation, since the third axis follows from the other two.
struct EulerCase {
    Vec3 degrees;
    Vec3 forward;  // where the rotation sends (0, 0, 1)
    Vec3 up;       // where it sends (0, 1, 0)
};

TEST(Euler, TurnsByZThenXThenY) {
    const EulerCase cases[] = {
        {.degrees = {0, 0, 0}, .forward = {0, 0, 1}, .up = {0, 1, 0}},
        {.degrees = {0, 90, 0}, .forward = {1, 0, 0}, .up = {0, 1, 0}},
        {.degrees = {90, 0, 0}, .forward = {0, -1, 0}, .up = {0, 0, 1}},
        {.degrees = {0, 0, 90}, .forward = {0, 0, 1}, .up = {-1, 0, 0}},
        // Roll first, then pitch, then yaw: up goes to -x by the roll, the yaw then takes it to +z.
        {.degrees = {90, 90, 90}, .forward = {0, -1, 0}, .up = {0, 0, 1}},
        {.degrees = {30, 215, 0},
         .forward = {std::sin(glm::radians(215.0f)) * std::cos(glm::radians(30.0f)), -0.5f,
                     std::cos(glm::radians(215.0f)) * std::cos(glm::radians(30.0f))},
         .up = {std::sin(glm::radians(215.0f)) * 0.5f, std::cos(glm::radians(30.0f)),
                std::cos(glm::radians(215.0f)) * 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z);
        // Positive pitch tips forward down: 30 degrees gives a height of -sin 30 = -0.5, whatever
        // the yaw.
        const Quat q = rotationFromEuler(c.degrees);
        expectNear(q * Vec3{0, 0, 1}, c.forward);
        expectNear(q * Vec3{0, 1, 0}, c.up);
    }
}

TEST(Euler, RoundTripsIntoZeroTo360) {
    // Each pair is the angles put in and the angles expected back. Negative angles come back with
    // 360 added, so -30 reads 330, and full turns drop out, so 370 reads 10. Looking straight
    // down, roll is taken off the yaw: yaw 20 with roll 10 reads as yaw 10.
    const Vec3 cases[][2] = {
        {{30, 215, 0}, {30, 215, 0}},
        {{-30, -90, 10}, {330, 270, 10}},
        {{10, 370, 720}, {10, 10, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{45, 180, 270}, {45, 180, 270}},
        // Straight down and straight up: yaw and roll share an axis; all of it is yaw.
        {{90, 30, 0}, {90, 30, 0}},
        {{270, 120, 0}, {270, 120, 0}},
        {{90, 20, 10}, {90, 10, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0].x << "," << c[0].y << "," << c[0].z);
        const Vec3 back = eulerFromRotation(rotationFromEuler(c[0]));
        // The tolerance of 0.02 degrees is wider than the default because the angles pass through
        // a float quaternion and back. The comparison does not wrap, so 359.99 fails where 0 is
        // expected.
        expectNear(back, c[1], 2e-2f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
        }
        // Whatever the angles, they describe the same rotation.
        const Quat again = rotationFromEuler(back);
        expectNear(again * Vec3{0, 0, 1}, rotationFromEuler(c[0]) * Vec3{0, 0, 1}, 1e-3f);
        expectNear(again * Vec3{0, 1, 0}, rotationFromEuler(c[0]) * Vec3{0, 1, 0}, 1e-3f);
    }
}

TEST(Rotations, ShortestArcAxisAndBlend) {
    // The pairs include equal vectors, which need no turn, and opposite ones, for which no single
    // axis is the shortest. The last pair is not of unit length.
    const Vec3 pairs[][2] = {{{0, 1, 0}, {1, 0, 0}},
                             {{0, 1, 0}, {0, 1, 0}},
                             {{0, 1, 0}, {0, -1, 0}},
                             {{1, 0, 0}, {0, 0.6f, 0.8f}},
                             {{0, 2, 0}, {0, 0, 5}}};
    for (const auto& p : pairs) {
        // A rotation keeps length, so both sides are normalised and only the directions count.
        expectNear(rotationBetween(p[0], p[1]) * glm::normalize(p[0]), glm::normalize(p[1]));
    }
    expectNear(rotationAbout({0, 1, 0}, 90) * Vec3{0, 0, 1}, {1, 0, 0});
    expectNear(rotationAbout({1, 0, 0}, -90) * Vec3{0, 0, 1}, {0, 1, 0});
    const Quat a = rotationFromEuler({0, 0, 0});
    const Quat b = rotationFromEuler({0, 90, 0});
    // Half of a 90 degree yaw is 45 degrees, midway between +z and +x.
    expectNear(blendRotations(a, b, 0.5f) * Vec3{0, 0, 1}, glm::normalize(Vec3{1, 0, 1}));
    expectNear(blendRotations(a, b, 0.0f) * Vec3{0, 0, 1}, {0, 0, 1});
    // The quaternions b and -b are the same rotation, so a blend taken all the way to -b must
    // still end at b's forward.
    expectNear(blendRotations(a, -b, 1.0f) * Vec3{0, 0, 1}, {1, 0, 0});
}

TEST(Rotations, LookRotationKeepsTheWorldUp) {
    const Vec3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 0, 1}, {0.3f, -0.5f, 0.8f}};
    for (const Vec3& d : directions) {
        const Quat q = lookRotation(d);
        expectNear(q * Vec3{0, 0, 1}, glm::normalize(d));
        // A level right vector together with an up that points upwards rules out any roll.
        EXPECT_NEAR((q * Vec3{1, 0, 0}).y, 0.0f, 1e-5f) << "no roll";
        EXPECT_GT((q * Vec3{0, 1, 0}).y, 0.0f);
    }
    // Straight up leaves no level right vector to derive from the world up, so just the forward
    // direction is checked.
    expectNear(lookRotation({0, 1, 0}) * Vec3{0, 0, 1}, {0, 1, 0});
}

TEST(MoveTowards, StepsWithoutPassingTheTarget) {
    struct Case {
        Vec3 from, to;
        float step;
        Vec3 expected;
    };
    // The target (3, 4, 0) is 5 away, so a step of 5 reaches it exactly. With from equal to to
    // there is no direction to move in, and even a negative step must leave the point where it is.
    const Case cases[] = {
        {.from = {0, 0, 0}, .to = {10, 0, 0}, .step = 2, .expected = {2, 0, 0}},
        {.from = {0, 0, 0}, .to = {1, 0, 0}, .step = 2, .expected = {1, 0, 0}},
        {.from = {0, 0, 0},
         .to = {3, 4, 0},
         .step = 5,
         .expected = {3, 4, 0}},  // exactly in reach lands on it
        {.from = {0, 0, 0}, .to = {3, 4, 0}, .step = 0, .expected = {0, 0, 0}},  // no step, no move
        {.from = {1, 1, 1},
         .to = {1, 1, 1},
         .step = -3,
         .expected = {1, 1, 1}},  // at the target stays there
        {.from = {0, 0, 0},
         .to = {1, 0, 0},
         .step = -1,
         .expected = {-1, 0, 0}},  // a negative step moves away
        {.from = {0, 0, 0}, .to = {0, 0, -4}, .step = 1, .expected = {0, 0, -1}},
    };
    for (const auto& c : cases) {
        expectNear(moveTowards(c.from, c.to, c.step), c.expected);
    }
}

}  // namespace
}  // namespace dw
