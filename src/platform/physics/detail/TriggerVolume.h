// Inside the physics world: one trigger volume or solid box and its shape.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <memory>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/VolumeShape.h"

namespace dw {

// One sphere or box of the collision world with its own shape, so that resizing or scaling it
// leaves the others alone.
class TriggerVolume {
public:
    // `size` is the radius (in x) for a sphere, the half extents for a box.
    TriggerVolume(BodyId id, BodyOwner owner, VolumeKind kind, Vec3 size);
    TriggerVolume(const TriggerVolume&) = delete;
    TriggerVolume& operator=(const TriggerVolume&) = delete;

    BodyId id() const { return id_; }
    BodyOwner owner() const { return owner_; }
    VolumeKind kind() const { return kind_; }
    bool isTrigger() const { return kind_ != VolumeKind::Solid; }
    bool isSphere() const { return kind_ == VolumeKind::Sphere; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    btCollisionObject& object() { return object_; }
    static TriggerVolume* of(const btCollisionObject& object);

    // Each returns whether anything changed.
    bool setPose(Vec3 position, Quat rotation);
    bool setScale(Vec3 scale);
    bool setSize(Vec3 size);
    Vec3 size() const { return size_; }
    // Writes the pose and the shape as Bullet holds them into the packed entry.
    void describe(VolumeShape& shape) const;
    // Only the pose, after a move that left the shape as it was.
    void describePose(VolumeShape& shape) const;

private:
    void applySize();

    BodyId id_;
    BodyOwner owner_;
    VolumeKind kind_;
    bool enabled_ = true;
    Vec3 size_;
    Vec3 position_{0.0f};
    // A box's only: a sphere's turn is never kept.
    Quat rotation_ = identityRotation();
    Vec3 scale_{1.0f};
    std::unique_ptr<btSphereShape> sphere_;
    std::unique_ptr<btBoxShape> box_;
    btCollisionObject object_;
};

}  // namespace dw
