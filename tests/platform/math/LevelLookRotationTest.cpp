/*
 * Holds the engine's lookRotation to a plain basis construction, bit for bit. One test draws
 * 400000 level directions from a fixed seed, the other lists directions and up vectors that are
 * off the level or at the edge of float range. Both feed the same input to the two functions and
 * compare the quaternions through sameBits.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "platform/math/Math.h"

namespace dw {
namespace {

// lookRotation as it was before level directions got a shorter path: every result of the
// engine's must still be this one's to the last bit, or recorded replays drift.
Quat lookRotationByBasis(Vec3 direction, Vec3 up) {
    const float length = glm::length(direction);
    if (length < 1e-6f) {
        return identityRotation();
    }
    const Vec3 forward = direction / length;
    Vec3 right = glm::cross(up, forward);
    // The cross product vanishes when the direction is parallel to up. Looking along (0, 1, 0)
    // with the world up then gives right (-1, 0, 0) and trueUp (0, 0, 1).
    if (glm::dot(right, right) < 1e-10f) {
        right = glm::cross(forward, Vec3{0, 0, 1}) * -1.0f;
        // Reached when forward lies along z as well, or is itself zero.
        if (glm::dot(right, right) < 1e-10f) {
            right = Vec3{1, 0, 0};
        }
    }
    right = glm::normalize(right);
    const Vec3 trueUp = glm::cross(forward, right);
    return glm::normalize(glm::quat_cast(glm::mat3{right, trueUp, forward}));
}

std::uint32_t bitsOf(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Comparing floats with == would let 0 and -0 pass as equal; the bit patterns tell them apart.
bool sameBits(Quat a, Quat b) {
    return bitsOf(a.w) == bitsOf(b.w) && bitsOf(a.x) == bitsOf(b.x) && bitsOf(a.y) == bitsOf(b.y) &&
           bitsOf(a.z) == bitsOf(b.z);
}

TEST(LevelLookRotation, EveryLevelDirectionGivesTheBasisRotationToTheLastBit) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // Scales run from 2^-20, about 9.5e-7, to 2^20, about a million, so the smallest directions
    // fall on both sides of the 1e-6 cutoff.
    std::uniform_int_distribution<int> exponent(-20, 20);
    const Vec3 up = kWorldUp;
    for (int i = 0; i < 400000; ++i) {
        // Both signs of the zero height, lengths over many scales, and now and then an axis
        // exactly zero or the turn's halfway cases.
        const float scale = std::ldexp(1.0f, exponent(random));
        Vec3 direction{unit(random) * scale, i % 2 ? 0.0f : -0.0f, unit(random) * scale};
        switch (i % 13) {
            case 0:
                // The sign alternates over the multiples of 13: i = 0 and 26 give -0, i = 13 and
                // 39 give +0.
                direction.x = i % 26 ? 0.0f : -0.0f;
                break;
            case 1:
                direction.z = i % 26 ? 0.0f : -0.0f;
                break;
            case 2:
                direction.z = direction.x;
                break;
            case 3:
                direction.z = -direction.x;
                break;
            default:
                break;
        }
        const Quat expected = lookRotationByBasis(direction, up);
        const Quat found = lookRotation(direction, up);
        // Hexadecimal floats print the exact value, so a failing direction can be typed back in
        // without rounding.
        ASSERT_TRUE(sameBits(found, expected)) << "direction " << std::hexfloat << direction.x
                                               << " " << direction.y << " " << direction.z;
    }
}

// The -0 components equal the world up under == but can change the signs of zeros in the cross
// products. The 1e-7 direction is shorter than the cutoff and gives the identity; 1e30 squared
// overflows a float, so its length is infinite and forward becomes zero.
TEST(LevelLookRotation, DirectionsOffTheLevelAndOtherUpsKeepTheBasisRotation) {
    const struct {
        Vec3 direction;
        Vec3 up;
    } cases[] = {
        {.direction = {0.3f, -0.5f, 0.8f}, .up = kWorldUp},
        {.direction = {0.0f, 1.0f, 0.0f}, .up = kWorldUp},
        {.direction = {1.0f, 0.0f, 1.0f}, .up = {0.0f, -1.0f, 0.0f}},
        {.direction = {1.0f, 0.0f, 1.0f}, .up = {-0.0f, 1.0f, 0.0f}},
        {.direction = {1.0f, 0.0f, 1.0f}, .up = {0.0f, 1.0f, -0.0f}},
        {.direction = {1e-7f, 0.0f, 1e-7f}, .up = kWorldUp},
        {.direction = {1e30f, 0.0f, 1e30f}, .up = kWorldUp},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(
            sameBits(lookRotation(c.direction, c.up), lookRotationByBasis(c.direction, c.up)))
            << c.direction.x << " " << c.direction.y << " " << c.direction.z;
    }
}

}  // namespace
}  // namespace dw
