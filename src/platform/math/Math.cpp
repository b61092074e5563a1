#include "platform/math/Math.h"

#include <cmath>

namespace dw {

namespace {

constexpr float kDegrees = 57.29577951308232f;
constexpr float kRadians = 0.017453292519943295f;

float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a value just below zero can round back up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quat rotationFromEuler(Vec3 degrees) {
    const Quat aboutX = glm::angleAxis(degrees.x * kRadians, Vec3{1, 0, 0});
    const Quat aboutY = glm::angleAxis(degrees.y * kRadians, Vec3{0, 1, 0});
    const Quat aboutZ = glm::angleAxis(degrees.z * kRadians, Vec3{0, 0, 1});
    return aboutY * aboutX * aboutZ;
}

Vec3 eulerFromRotation(Quat q) {
    q = glm::normalize(q);
    // With R = Ry * Rx * Rz: m12 = -sin(x), m02 / m22 give the yaw, m10 / m11 the roll.
    const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float x;
    float y;
    float z;
    if (std::abs(sinX) >= 0.99999f) {
        // Looking straight up or down: yaw and roll turn about one axis, so all of it goes to yaw.
        x = std::copysign(90.0f, sinX);
        y = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) *
            kDegrees;
        z = 0.0f;
    } else {
        x = std::asin(sinX) * kDegrees;
        // m20 = cos(x) sin(y), m22 = cos(x) cos(y); m01 = cos(x) sin(z), m11 = cos(x) cos(z).
        y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) *
            kDegrees;
        z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) *
            kDegrees;
    }
    return {wrapDegrees(x), wrapDegrees(y), wrapDegrees(z)};
}

Quat rotationBetween(Vec3 from, Vec3 to) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (fromLength < 1e-6f || toLength < 1e-6f) {
        return identityRotation();
    }
    from /= fromLength;
    to /= toLength;
    const float cosine = glm::dot(from, to);
    if (cosine < -0.999999f) {
        // Opposite vectors: any axis at right angles to `from` will do.
        Vec3 axis = glm::cross(Vec3{1, 0, 0}, from);
        if (glm::dot(axis, axis) < 1e-6f) {
            axis = glm::cross(Vec3{0, 1, 0}, from);
        }
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const Vec3 axis = glm::cross(from, to);
    return glm::normalize(Quat{1.0f + cosine, axis.x, axis.y, axis.z});
}

Quat rotationAbout(Vec3 axis, float degrees) {
    return glm::angleAxis(degrees * kRadians, glm::normalize(axis));
}

Quat blendRotations(Quat from, Quat to, float t) {
    if (glm::dot(from, to) < 0.0f) {
        to = -to;
    }
    return glm::normalize(Quat{from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                               from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t});
}

namespace {

// lookRotation for a level direction about the world's up, which is what every walker asks for
// each step. It makes exactly the operations of the general path that can change a bit (the
// products of zeros included: their signs reach the result), leaving out only those whose
// outcome is known: products with the unit up and with the exact zeros of the first axis.
// That halves the cost and changes no bit, so replays stay as recorded.
Quat levelLookRotation(Vec3 forward, Vec3 up) {
    const float fx = forward.x;
    const float fy = forward.y;
    const float fz = forward.z;
    const float rx = fz;
    const float ry = up.z * fx - fz * up.x;
    const float rz = -fx;
    const float inverse = 1.0f / std::sqrt(rx * rx + rz * rz);
    const Vec3 right{rx * inverse, ry * inverse, rz * inverse};
    const Vec3 trueUp{fy * right.z - right.y * fz, fz * right.x - right.z * fx,
                      fx * right.y - right.x * fy};
    // glm's quat_cast of the basis (right, trueUp, forward), term for term.
    const float fourW = right.x + trueUp.y + fz;
    const float fourX = right.x - trueUp.y - fz;
    const float fourY = trueUp.y - right.x - fz;
    const float fourZ = fz - right.x - trueUp.y;
    int biggest = 0;
    float fourBiggest = fourW;
    if (fourX > fourBiggest) {
        fourBiggest = fourX;
        biggest = 1;
    }
    if (fourY > fourBiggest) {
        fourBiggest = fourY;
        biggest = 2;
    }
    if (fourZ > fourBiggest) {
        fourBiggest = fourZ;
        biggest = 3;
    }
    const float value = std::sqrt(fourBiggest + 1.0f) * 0.5f;
    const float mult = 0.25f / value;
    Quat turn;
    switch (biggest) {
        case 0:
            turn = Quat{value, (trueUp.z - fy) * mult, (fx - right.z) * mult,
                        (right.y - trueUp.x) * mult};
            break;
        case 1:
            turn = Quat{(trueUp.z - fy) * mult, value, (right.y + trueUp.x) * mult,
                        (fx + right.z) * mult};
            break;
        case 2:
            turn = Quat{(fx - right.z) * mult, (right.y + trueUp.x) * mult, value,
                        (trueUp.z + fy) * mult};
            break;
        default:
            turn = Quat{(right.y - trueUp.x) * mult, (fx + right.z) * mult, (trueUp.z + fy) * mult,
                        value};
            break;
    }
    return glm::normalize(turn);
}

}  // namespace

Quat lookRotation(Vec3 direction, Vec3 up) {
    const float length = glm::length(direction);
    if (length < 1e-6f) {
        return identityRotation();
    }
    const Vec3 forward = direction / length;
    // Exact zeros on the ground plane's axes would turn the sums of zeros there into other zeros
    // than the general path makes; those rare directions take the general path.
    if (forward.y == 0.0f && forward.x != 0.0f && forward.z != 0.0f && std::isfinite(length) &&
        up.x == 0.0f && up.y == 1.0f && up.z == 0.0f) {
        return levelLookRotation(forward, up);
    }
    Vec3 right = glm::cross(up, forward);
    if (glm::dot(right, right) < 1e-10f) {
        // Looking along the up axis: pick the right axis from the world x instead.
        right = glm::cross(forward, Vec3{0, 0, 1}) * -1.0f;
        if (glm::dot(right, right) < 1e-10f) {
            right = Vec3{1, 0, 0};
        }
    }
    right = glm::normalize(right);
    const Vec3 trueUp = glm::cross(forward, right);
    const glm::mat3 basis{right, trueUp, forward};
    return glm::normalize(glm::quat_cast(basis));
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxStep) {
    const Vec3 delta = target - current;
    const float squared = glm::dot(delta, delta);
    if (squared == 0.0f || (maxStep >= 0.0f && squared <= maxStep * maxStep)) {
        return target;
    }
    return current + delta / std::sqrt(squared) * maxStep;
}

}  // namespace dw
