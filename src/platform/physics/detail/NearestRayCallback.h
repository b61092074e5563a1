// Inside the physics world: the nearest sphere or box along a ray.
#pragma once

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <LinearMath/btVector3.h>

namespace dw {

// Follows a ray through Bullet's broadphase and keeps the nearest hit on the spheres and boxes
// it meets. Bullet's own narrowphase casts (GJK) cost about a microsecond per candidate and round
// box edges by the margin; both shapes here have exact closed forms.
class NearestRayCallback : public btBroadphaseRayCallback {
public:
    // Only proxies of `group` that accept `rayGroup` take part.
    NearestRayCallback(const btVector3& from, const btVector3& to, int rayGroup, int group);

    bool process(const btBroadphaseProxy* proxy) override;

    const btCollisionObject* object() const { return object_; }
    // Along the ray from `from`, in world units.
    btScalar distance() const { return distance_; }
    btVector3 point() const { return from_ + direction_ * distance_; }
    const btVector3& normal() const { return normal_; }
    // Whether another volume met lay nearly as near as the nearest: then the order of the walk
    // chose between them.
    bool nearTie() const { return object_ != nullptr && nearlyAsNear(others_, distance_); }
    // Within the slack that calls two distances a tie: rounding alone must never hide one.
    static bool nearlyAsNear(btScalar distance, btScalar nearest);

private:
    bool hitSphere(const btCollisionObject& object, btScalar& distance, btVector3& normal) const;
    // `canWin`: whether the box is entered no farther than `distance` (the nearest so far).
    bool hitBox(const btCollisionObject& object, btScalar& distance, btVector3& normal,
                bool& canWin) const;

    btVector3 from_;
    btVector3 to_;
    btVector3 direction_;
    btScalar length_;
    int rayGroup_;
    int group_;
    const btCollisionObject* object_ = nullptr;
    btScalar distance_;
    btVector3 normal_{0.0f, 0.0f, 0.0f};
    // The nearest distance of every other volume the ray hit, the ones it beat included.
    btScalar others_ = BT_LARGE_FLOAT;
};

}  // namespace dw
