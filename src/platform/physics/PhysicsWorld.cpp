/*
 * Passes each call on to one of two worlds that know nothing of each other: `triggers` for
 * volumes, solid boxes, enters and ray casts, and `bodies` for rigid bodies. What joins them is
 * the id counter, from which both draw their ids. The volume world exists from the start, while
 * the body world is made by the first `addRigidBody`, so every rigid body call checks for it first
 * and otherwise does nothing or returns a resting value. `detectEnters` and `stepBodies` each
 * drive their own world, so neither moves the other along.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/detail/BodyWorld.h"
#include "platform/physics/detail/TriggerWorld.h"

namespace dw {

// Volumes and rigid bodies share one run of ids, so an id names at most one of them.
struct PhysicsWorld::Impl {
    TriggerWorld triggers;
    // Made with the first rigid body: most scenes have none, and a dynamics world spends
    // milliseconds clearing its memory pools when it is made.
    std::unique_ptr<BodyWorld> bodies;
    // Raised before it is used, so the first id given out is 1. Removing a body does not lower it,
    // so an old id does not come to name a newer body unless the counter wraps round.
    BodyId lastId = 0;

    BodyId addVolume(BodyOwner owner, VolumeKind kind, Vec3 size) {
        const BodyId id = ++lastId;
        triggers.add(id, owner, kind, size);
        return id;
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// Defaulted here rather than in the header because `unique_ptr` needs the complete `Impl` to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;

// A sphere's size travels in x alone: a radius of 2 goes in as (2, 0, 0).
BodyId PhysicsWorld::addSphereTrigger(BodyOwner owner, float radius) {
    return impl_->addVolume(owner, VolumeKind::Sphere, Vec3{radius, 0.0f, 0.0f});
}

BodyId PhysicsWorld::addBoxTrigger(BodyOwner owner, Vec3 halfExtents) {
    return impl_->addVolume(owner, VolumeKind::Box, halfExtents);
}

BodyId PhysicsWorld::addSolidBox(BodyOwner owner, Vec3 halfExtents) {
    return impl_->addVolume(owner, VolumeKind::Solid, halfExtents);
}

// The volumes are asked first, and the bodies only when no volume had the id. As ids are shared,
// at most one of the two removes anything.
void PhysicsWorld::remove(BodyId body) {
    if (!impl_->triggers.remove(body) && impl_->bodies) {
        impl_->bodies->remove(body);
    }
}

// Reaches volumes only; a rigid body is placed with `setBodyPosition` and `setBodyRotation`.
void PhysicsWorld::setTransform(BodyId body, Vec3 position, Quat rotation, Vec3 scale) {
    impl_->triggers.setTransform(body, position, rotation, scale);
}

void PhysicsWorld::setEnabled(BodyId body, bool enabled) {
    impl_->triggers.setEnabled(body, enabled);
}

bool PhysicsWorld::enabled(BodyId body) const {
    return impl_->triggers.enabled(body);
}

void PhysicsWorld::setSphereRadius(BodyId body, float radius) {
    impl_->triggers.setSphereRadius(body, radius);
}

float PhysicsWorld::sphereRadius(BodyId body) const {
    return impl_->triggers.sphereRadius(body);
}

void PhysicsWorld::setBoxHalfExtents(BodyId body, Vec3 halfExtents) {
    impl_->triggers.setBoxHalfExtents(body, halfExtents);
}

const std::vector<TriggerEnter>& PhysicsWorld::detectEnters() {
    return impl_->triggers.detectEnters();
}

std::optional<RayHit> PhysicsWorld::rayCast(Vec3 origin, Vec3 direction) const {
    return impl_->triggers.rayCast(origin, direction);
}

KeptRayCast PhysicsWorld::keptRayCast(Vec3 origin, Vec3 direction) {
    return impl_->triggers.keptRayCast(origin, direction);
}

bool PhysicsWorld::stillFinds(const KeptRayCast& kept) const {
    return impl_->triggers.stillFinds(kept);
}

// The owner is left unnamed because it is not stored: rigid bodies take no part in the enters and
// ray hits that would give it back.
BodyId PhysicsWorld::addRigidBody(BodyOwner, Vec3 position, Quat rotation, float mass) {
    const BodyId id = ++impl_->lastId;
    if (!impl_->bodies) {
        impl_->bodies = std::make_unique<BodyWorld>();
    }
    impl_->bodies->add(id, position, rotation, mass);
    return id;
}

void PhysicsWorld::setVelocity(BodyId body, Vec3 velocity) {
    if (impl_->bodies) {
        impl_->bodies->setVelocity(body, velocity);
    }
}

// Zero while no rigid body has ever been added, the same answer a body at rest gives.
Vec3 PhysicsWorld::velocity(BodyId body) const {
    return impl_->bodies ? impl_->bodies->velocity(body) : Vec3{0.0f};
}

void PhysicsWorld::setBodyRotation(BodyId body, Quat rotation) {
    if (impl_->bodies) {
        impl_->bodies->setRotation(body, rotation);
    }
}

void PhysicsWorld::setBodyPosition(BodyId body, Vec3 position) {
    if (impl_->bodies) {
        impl_->bodies->setPosition(body, position);
    }
}

void PhysicsWorld::setGravityEnabled(BodyId body, bool enabled) {
    if (impl_->bodies) {
        impl_->bodies->setGravityEnabled(body, enabled);
    }
}

void PhysicsWorld::setRotationLocked(BodyId body, bool locked) {
    if (impl_->bodies) {
        impl_->bodies->setRotationLocked(body, locked);
    }
}

bool PhysicsWorld::rotationLocked(BodyId body) const {
    return impl_->bodies && impl_->bodies->rotationLocked(body);
}

Vec3 PhysicsWorld::bodyPosition(BodyId body) const {
    return impl_->bodies ? impl_->bodies->position(body) : Vec3{0.0f};
}

// Falls back to the identity, not to a zero quaternion, so the result can be used as a rotation
// either way.
Quat PhysicsWorld::bodyRotation(BodyId body) const {
    return impl_->bodies ? impl_->bodies->rotation(body) : identityRotation();
}

void PhysicsWorld::stepBodies(float seconds) {
    if (impl_->bodies) {
        impl_->bodies->step(seconds);
    }
}

}  // namespace dw
