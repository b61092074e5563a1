// The physics face: volumes, solid boxes, rigid bodies, enters and ray casts, Bullet hidden.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/math/Math.h"

namespace dw {

// Identifies a volume or body inside the physics world; 0 is never used.
using BodyId = std::uint32_t;
// Whatever the caller wants back from contacts and ray hits (the scene stores an object key).
using BodyOwner = std::uint64_t;

struct RayHit {
    Vec3 point;
    Vec3 normal;
    BodyOwner owner = 0;
    BodyId body = 0;
    float distance = 0.0f;
};

// A ray cast kept to be asked about later, so that an unchanged answer need not be cast again.
struct KeptRayCast {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f};
    std::optional<RayHit> hit;
    // Another volume lay (nearly) as near as the hit: a small change to either may hand the
    // hit to the other, so any change casts again.
    bool nearTie = false;
    // The volumes' revision the cast saw.
    std::uint64_t revision = 0;
};

struct TriggerEnter {
    BodyOwner first = 0;
    BodyOwner second = 0;
    BodyId firstBody = 0;
    BodyId secondBody = 0;
};

// Trigger volumes and solid colliders live in one packed array, sized by Bullet's shapes and
// tested in closed form; rigid bodies in a Bullet dynamics world. The scene keeps the transforms
// and pushes them in before each step.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    BodyId addSphereTrigger(BodyOwner owner, float radius);
    BodyId addBoxTrigger(BodyOwner owner, Vec3 halfExtents);
    // A solid box that ray casts hit but that reports no enters (the ground).
    BodyId addSolidBox(BodyOwner owner, Vec3 halfExtents);
    // Volumes and rigid bodies share one run of ids; an unknown id is ignored.
    void remove(BodyId body);

    // Scale multiplies the shape: a sphere's radius by its largest component, a box's half
    // extents per axis.
    void setTransform(BodyId body, Vec3 position, Quat rotation, Vec3 scale = Vec3{1.0f});
    // A disabled volume takes no part in contacts or ray casts; enabling it again makes an
    // overlap it already has count as new.
    void setEnabled(BodyId body, bool enabled);
    bool enabled(BodyId body) const;
    // A new size makes the volume's overlaps count as new; the same size again changes nothing.
    void setSphereRadius(BodyId body, float radius);
    float sphereRadius(BodyId body) const;
    void setBoxHalfExtents(BodyId body, Vec3 halfExtents);

    // Runs collision detection and returns each overlap that began since the last call, ordered
    // by body ids (the lower id first in each pair). The list is reused by the next call.
    const std::vector<TriggerEnter>& detectEnters();

    // The nearest volume or solid box along the ray, however far; a volume the ray starts inside
    // is not hit. Of two met at exactly the same distance, the lower id is hit.
    std::optional<RayHit> rayCast(Vec3 origin, Vec3 direction) const;
    // The same cast, with what `stillFinds` needs to judge it later. Only the latest kept
    // cast can be judged.
    KeptRayCast keptRayCast(Vec3 origin, Vec3 direction);
    // Whether casting the kept ray now would find exactly what it found: true when no volume
    // has changed since, or when the hit's own volume is untouched, nothing else lay as near,
    // and none of the few volumes that changed (moved, resized, switched on, added) reaches
    // the ray as near as the hit. A volume switched off or removed cannot take a lone nearest
    // hit's place. It errs only towards false, which costs a cast.
    bool stillFinds(const KeptRayCast& kept) const;

    // A small sphere in a dynamics world of its own: it meets other rigid bodies, never volumes.
    BodyId addRigidBody(BodyOwner owner, Vec3 position, Quat rotation, float mass = 1.0f);
    void setVelocity(BodyId body, Vec3 velocity);
    Vec3 velocity(BodyId body) const;
    void setBodyRotation(BodyId body, Quat rotation);
    void setBodyPosition(BodyId body, Vec3 position);
    void setGravityEnabled(BodyId body, bool enabled);
    void setRotationLocked(BodyId body, bool locked);
    bool rotationLocked(BodyId body) const;
    Vec3 bodyPosition(BodyId body) const;
    Quat bodyRotation(BodyId body) const;
    // Advances the rigid bodies by one fixed step.
    void stepBodies(float seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace dw
