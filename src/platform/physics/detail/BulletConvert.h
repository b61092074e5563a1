// Inside the physics world: glm values to Bullet's and back.
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/math/Math.h"

namespace dw {

inline btVector3 toBullet(Vec3 v) {
    return btVector3{v.x, v.y, v.z};
}
inline Vec3 fromBullet(const btVector3& v) {
    return Vec3{v.x(), v.y(), v.z()};
}

// glm keeps w first, Bullet keeps it last.
inline btQuaternion toBullet(Quat q) {
    return btQuaternion{q.x, q.y, q.z, q.w};
}
inline Quat fromBullet(const btQuaternion& q) {
    return Quat{q.w(), q.x(), q.y(), q.z()};
}

inline btTransform toBullet(Vec3 position, Quat rotation) {
    return btTransform{toBullet(glm::normalize(rotation)), toBullet(position)};
}

}  // namespace dw
