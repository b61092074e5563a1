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
    // Resized since the last detection: whatever it touched then counts as new.
    bool forgotten = false;
};

// Whether the two trigger volumes are inside each other (touching counts).
bool volumesTouch(const VolumeShape& a, const VolumeShape& b);

}  // namespace dw
