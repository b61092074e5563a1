#pragma once

#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace dw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForwardAxis{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRightAxis{1.0f, 0.0f, 0.0f};

inline Quat identityRotation() {
    return Quat{1.0f, 0.0f, 0.0f, 0.0f};
}

// Euler angles in degrees, applied z first, then x, then y (y is the yaw about the vertical).
Quat rotationFromEuler(Vec3 degrees);
// Each angle of the result lies in [0, 360).
Vec3 eulerFromRotation(Quat rotation);

// The shortest-arc rotation that turns `from` onto `to`.
Quat rotationBetween(Vec3 from, Vec3 to);
Quat rotationAbout(Vec3 axis, float degrees);
// Normalised linear blend of two rotations (taking the shorter way round).
Quat blendRotations(Quat from, Quat to, float t);
// Forward axis along `direction`, up as close to the world up as it can be.
Quat lookRotation(Vec3 direction, Vec3 up = kWorldUp);

// The target when within reach (or when the step is not negative and reaches it),
// otherwise one step of length `maxStep` along the straight line toward it.
Vec3 moveTowards(Vec3 current, Vec3 target, float maxStep);

inline Vec3 forwardOf(Quat rotation) {
    return rotation * kForwardAxis;
}
inline Vec3 rightOf(Quat rotation) {
    return rotation * kRightAxis;
}
inline Vec3 upOf(Quat rotation) {
    return rotation * kWorldUp;
}

// Bit for bit, for results kept until their input changes: a zero of the other sign can turn
// out another rotation, and the replays depend on every bit.
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace dw
