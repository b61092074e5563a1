#include "platform/physics/detail/NearestRayCallback.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

namespace dw {

namespace {

// Two hits this close count as a tie. Boxes are tested out to twice as far beyond the nearest
// so far, so that every box within the tie's reach is seen even though a box farther than the
// nearest cannot win.
constexpr btScalar kTieSlack = 1e-4f;
constexpr btScalar kTieFloor = 1e-4f;
constexpr btScalar kBoxSeenBeyond = 2.0f * kTieSlack;

}  // namespace

bool NearestRayCallback::nearlyAsNear(btScalar distance, btScalar nearest) {
    return distance <= nearest + kTieSlack * nearest + kTieFloor;
}

NearestRayCallback::NearestRayCallback(const btVector3& from, const btVector3& to, int rayGroup,
                                       int group)
    : from_(from), to_(to), rayGroup_(rayGroup), group_(group) {
    const btVector3 along = to - from;
    length_ = along.length();
    direction_ = along / length_;
    distance_ = length_;
    // The broadphase walk reads these to test bounding boxes quickly.
    for (int axis = 0; axis < 3; ++axis) {
        m_rayDirectionInverse[axis] =
            direction_[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction_[axis];
        m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
    }
    m_lambda_max = length_;
}

bool NearestRayCallback::process(const btBroadphaseProxy* proxy) {
    if ((proxy->m_collisionFilterGroup & group_) == 0 ||
        (proxy->m_collisionFilterMask & rayGroup_) == 0) {
        return true;
    }
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    btScalar distance = distance_;
    btVector3 normal;
    bool canWin = true;
    const bool hit = object.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE
                         ? hitSphere(object, distance, normal)
                         : hitBox(object, distance, normal, canWin);
    if (!hit) {
        return true;
    }
    if (canWin && distance < distance_) {
        if (object_ != nullptr) {
            others_ = std::min(others_, distance_);
        }
        object_ = &object;
        distance_ = distance;
        normal_ = normal;
    } else {
        others_ = std::min(others_, distance);
    }
    return true;
}

bool NearestRayCallback::hitSphere(const btCollisionObject& object, btScalar& distance,
                                   btVector3& normal) const {
    const auto& sphere = static_cast<const btSphereShape&>(*object.getCollisionShape());
    const btVector3 centre = object.getWorldTransform().getOrigin();
    const btScalar radius = sphere.getRadius();
    // Along a unit direction the terms stay small; with the full ray length squared they would
    // cancel each other out in single precision.
    const btVector3 offset = from_ - centre;
    const btScalar b = offset.dot(direction_);
    const btScalar c = offset.length2() - radius * radius;
    const btScalar discriminant = b * b - c;
    // A ray that starts inside does not hit from within.
    if (c <= 0.0f || b >= 0.0f || discriminant < 0.0f) {
        return false;
    }
    distance = -b - std::sqrt(discriminant);
    normal = (from_ + direction_ * distance - centre) / radius;
    return true;
}

bool NearestRayCallback::hitBox(const btCollisionObject& object, btScalar& distance,
                                btVector3& normal, bool& canWin) const {
    const auto& box = static_cast<const btBoxShape&>(*object.getCollisionShape());
    const btTransform& transform = object.getWorldTransform();
    const btVector3 halfExtents = box.getHalfExtentsWithMargin();
    // Only a box entered no farther than the nearest so far can win; the test looks a little
    // farther, for the ties, and the entry it finds does not depend on how far it looks.
    const btScalar nearest = distance / length_;
    btScalar fraction =
        std::min(btScalar(1), nearest + nearest * kBoxSeenBeyond + 2.0f * kTieFloor / length_);
    btVector3 localNormal;
    if (!btRayAabb(transform.invXform(from_), transform.invXform(to_), -halfExtents, halfExtents,
                   fraction, localNormal) ||
        localNormal.isZero()) {
        // A zero normal means the ray started inside.
        return false;
    }
    canWin = fraction <= nearest;
    distance = fraction * length_;
    // btRayAabb's normal points into the box.
    normal = transform.getBasis() * -localNormal;
    return true;
}

}  // namespace dw
