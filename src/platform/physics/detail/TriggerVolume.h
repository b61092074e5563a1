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

    // Each returns whether anything changed. Inline: dozens of walkers push a pose every step.
    bool setPose(Vec3 position, Quat rotation);
    bool setScale(Vec3 scale) {
        if (scale == scale_) {
            return false;
        }
        scale_ = scale;
        applySize();
        return true;
    }
    bool setSize(Vec3 size);
    Vec3 size() const { return size_; }
    // Writes the pose and the shape as Bullet holds them into the packed entry.
    void describe(VolumeShape& shape) const;
    // Only the pose, after a move that left the shape as it was.
    void describePose(VolumeShape& shape) const {
        if (sphere_) {
            // Its basis stays as made (see setPose).
            shape.pose.setOrigin(object_.getWorldTransform().getOrigin());
        } else {
            shape.pose = object_.getWorldTransform();
        }
    }

private:
    void applySize();
    void setBoxPose(Vec3 position, Quat rotation);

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

inline bool TriggerVolume::setPose(Vec3 position, Quat rotation) {
    if (sphere_) {
        // Nothing reads a sphere's turn (its bounds, overlaps and ray hits all go by its centre
        // alone), so its basis stays as made, only the centre is pushed, and a walker turning
        // on the spot has not moved.
        if (position == position_) {
            return false;
        }
        position_ = position;
        object_.getWorldTransform().setOrigin(btVector3{position.x, position.y, position.z});
        return true;
    }
    if (position == position_ && rotation == rotation_) {
        return false;
    }
    setBoxPose(position, rotation);
    return true;
}

}  // namespace dw
