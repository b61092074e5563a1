#include "platform/physics/detail/NearestRay.h"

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

btScalar farthestThatCounts(btScalar nearest) {
    return nearest + nearest * kBoxSeenBeyond + 2.0f * kTieFloor;
}

}  // namespace

bool NearestRay::nearlyAsNear(btScalar distance, btScalar nearest) {
    return distance <= nearest + kTieSlack * nearest + kTieFloor;
}

NearestRay::NearestRay(const btVector3& from, const btVector3& to) : from_(from), to_(to) {
    const btVector3 along = to - from;
    length_ = along.length();
    direction_ = along / length_;
    distance_ = length_;
    reach_ = farthestThatCounts(distance_);
    // Huge instead of infinite along an axis the ray does not move on: a bound on that axis
    // then lies hugely before or after the origin, never at zero times infinity.
    for (int axis = 0; axis < 3; ++axis) {
        inverse_[axis] = direction_[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction_[axis];
    }
}

void NearestRay::test(const VolumeShape& volume) {
    btScalar distance = distance_;
    btVector3 normal;
    bool canWin = true;
    const bool hit = volume.kind == VolumeKind::Sphere ? hitSphere(volume, distance, normal)
                                                       : hitBox(volume, distance, normal, canWin);
    if (!hit) {
        return;
    }
    // Two volumes met at exactly the same distance go to the lower id, whatever order they are
    // shown in, so that where volumes sit in memory never changes what a press lands on.
    const bool wins = canWin && (distance < distance_ ||
                                 (distance == distance_ && volume_ && volume.id < volume_->id));
    if (wins) {
        if (volume_ != nullptr) {
            others_ = std::min(others_, distance_);
        }
        volume_ = &volume;
        distance_ = distance;
        reach_ = farthestThatCounts(distance_);
        normal_ = normal;
    } else {
        others_ = std::min(others_, distance);
    }
}

bool NearestRay::hitSphere(const VolumeShape& sphere, btScalar& distance, btVector3& normal) const {
    const btVector3& centre = sphere.pose.getOrigin();
    const btScalar radius = sphere.radius;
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

bool NearestRay::hitBox(const VolumeShape& box, btScalar& distance, btVector3& normal,
                        bool& canWin) const {
    const btTransform& transform = box.pose;
    const btVector3& halfExtents = box.halfExtents;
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
