// Inside the physics world: the packed shapes and poses of the trigger volumes, and whether two
// of them overlap, decided in closed form.
#pragma once

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/physics/PhysicsWorld.h"

namespace dw {

enum class VolumeKind { Sphere, Box, Solid };

// What an overlap test needs of one volume, kept side by side with the others' so that a
// detection walks one array instead of Bullet's objects and shapes.
struct VolumeShape {
    // Bullet's own transform of the volume: built the same way, it rotates points the same way
    // to the last bit, which keeps every overlap decided exactly as Bullet's narrowphase did.
    btTransform pose = btTransform::getIdentity();
    // A box is its core grown by the margin on every side, with rounded edges where it meets a
    // sphere (the shape Bullet's sphere-box test sees) and sharp ones where it meets a box.
    btVector3 core{0.0f, 0.0f, 0.0f};
    btVector3 halfExtents{0.0f, 0.0f, 0.0f};
    float margin = 0.0f;
    float radius = 0.0f;
    BodyId id = 0;
    BodyOwner owner = 0;
    VolumeKind kind = VolumeKind::Sphere;
    // A place left by a removed volume until a new one takes it.
    bool live = false;
    // Switched on: takes part in contacts and ray casts.
    bool enabled = false;
};

// The volume's bounding box in world space, as Bullet's shapes compute theirs.
struct VolumeBounds {
    btVector3 min{0.0f, 0.0f, 0.0f};
    btVector3 max{0.0f, 0.0f, 0.0f};
};

// The overlap tests call shapes a rounding error apart touching (the box test's parallel
// slack, a sphere's distance): padded well past that, no pair they would pass is dropped.
inline constexpr btScalar kBoundsPad = 0.01f;

VolumeBounds boxBoundsOf(const VolumeShape& box);

// Inline for the spheres, which dozens of walkers move every step.
inline VolumeBounds boundsOf(const VolumeShape& shape) {
    if (shape.kind != VolumeKind::Sphere) {
        return boxBoundsOf(shape);
    }
    const btVector3& centre = shape.pose.getOrigin();
    const btScalar r = shape.radius + kBoundsPad;
    const btVector3 reach{r, r, r};
    return VolumeBounds{centre - reach, centre + reach};
}

// Whether the two trigger volumes are inside each other (touching counts).
bool volumesTouch(const VolumeShape& a, const VolumeShape& b);

}  // namespace dw
