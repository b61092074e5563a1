/*
 * Runs the rigid bodies in a Bullet dynamics world, each a small sphere using the one shared
 * `shape_`. `bodies_` owns the bodies by id and `world_` holds plain pointers to them, so a body
 * is removed from `world_` before it is freed. Setters and getters look the id up through `find`;
 * for an unknown id the setters do nothing and the getters return zero, the identity or false.
 * Positions and velocities change between calls only when set directly or when `step` advances the
 * world.
 */
#include "platform/physics/detail/BodyWorld.h"

#include <algorithm>

#include "platform/physics/detail/BulletConvert.h"

namespace dw {

namespace {

const btVector3 kGravity{0.0f, -9.81f, 0.0f};
constexpr float kBodyRadius = 0.1f;
// Bullet treats a zero mass as an immovable body; a rigid body here always moves.
constexpr float kLightestMass = 0.001f;

}  // namespace

BodyWorld::BodyWorld() : shape_(kBodyRadius) {
    // Must come before any body is added, because Bullet copies the world's gravity into a body as
    // it is added.
    world_.setGravity(kGravity);
}

BodyWorld::~BodyWorld() {
    for (auto& [id, body] : bodies_) {
        world_.removeRigidBody(body.get());
    }
}

// The id must be new, since assigning over an existing entry would free a body that `world_` still
// points to.
void BodyWorld::add(BodyId id, Vec3 position, Quat rotation, float mass) {
    // A mass of 0 or -2 becomes 0.001.
    mass = std::max(mass, kLightestMass);
    btVector3 inertia;
    // Without an inertia the body could not be made to spin by contacts. For a solid sphere it is
    // 0.4 times mass times radius squared, so a mass of 1 gives 0.004 on each axis.
    shape_.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape_, inertia);
    info.m_startWorldTransform = toBullet(position, rotation);
    auto rigid = std::make_unique<btRigidBody>(info);
    // The game moves bodies by setting velocities; a sleeping body would ignore them.
    rigid->setActivationState(DISABLE_DEACTIVATION);
    world_.addRigidBody(rigid.get());
    bodies_[id] = std::move(rigid);
}

bool BodyWorld::remove(BodyId id) {
    auto found = bodies_.find(id);
    if (found == bodies_.end()) {
        return false;
    }
    world_.removeRigidBody(found->second.get());
    bodies_.erase(found);
    return true;
}

void BodyWorld::setVelocity(BodyId id, Vec3 velocity) {
    if (btRigidBody* rigid = find(id)) {
        rigid->setLinearVelocity(toBullet(velocity));
    }
}

Vec3 BodyWorld::velocity(BodyId id) const {
    const btRigidBody* rigid = find(id);
    return rigid != nullptr ? fromBullet(rigid->getLinearVelocity()) : Vec3{0.0f};
}

void BodyWorld::setPosition(BodyId id, Vec3 position) {
    if (btRigidBody* rigid = find(id)) {
        // Starts from the current transform so that the rotation is kept; `setRotation` keeps the
        // position in the same way.
        btTransform transform = rigid->getWorldTransform();
        transform.setOrigin(toBullet(position));
        rigid->setWorldTransform(transform);
    }
}

Vec3 BodyWorld::position(BodyId id) const {
    const btRigidBody* rigid = find(id);
    return rigid != nullptr ? fromBullet(rigid->getWorldTransform().getOrigin()) : Vec3{0.0f};
}

void BodyWorld::setRotation(BodyId id, Quat rotation) {
    if (btRigidBody* rigid = find(id)) {
        btTransform transform = rigid->getWorldTransform();
        // `glm::normalize` turns a zero quaternion into the identity, so Bullet is not handed one
        // it cannot make a matrix from.
        transform.setRotation(toBullet(glm::normalize(rotation)));
        rigid->setWorldTransform(transform);
    }
}

Quat BodyWorld::rotation(BodyId id) const {
    const btRigidBody* rigid = find(id);
    return rigid != nullptr ? fromBullet(rigid->getWorldTransform().getRotation())
                            : identityRotation();
}

void BodyWorld::setGravityEnabled(BodyId id, bool enabled) {
    btRigidBody* rigid = find(id);
    if (rigid == nullptr) {
        return;
    }
    // Sets this body's own gravity and leaves the world's alone. It is an acceleration, so the
    // body's mass does not matter.
    rigid->setGravity(enabled ? kGravity : btVector3{0.0f, 0.0f, 0.0f});
}

void BodyWorld::setRotationLocked(BodyId id, bool locked) {
    btRigidBody* rigid = find(id);
    if (rigid == nullptr) {
        return;
    }
    // A zero factor cancels the turning effect of later impulses but leaves any spin the body
    // already has, so that is cleared separately below. Unlocking does not bring the old spin
    // back.
    rigid->setAngularFactor(locked ? 0.0f : 1.0f);
    if (locked) {
        rigid->setAngularVelocity(btVector3{0.0f, 0.0f, 0.0f});
    }
}

// Read back from the angular factor itself, so there is no separate flag to keep in step with it.
bool BodyWorld::rotationLocked(BodyId id) const {
    const btRigidBody* rigid = find(id);
    return rigid != nullptr && rigid->getAngularFactor().isZero();
}

// With zero substeps Bullet advances once by exactly `seconds`, rather than saving up time for
// steps of its own length. A zero, negative or NaN time leaves the bodies as they are.
void BodyWorld::step(float seconds) {
    if (seconds > 0.0f) {
        // No substeps: the frame loop already runs the fixed steps.
        world_.stepSimulation(seconds, 0);
    }
}

btRigidBody* BodyWorld::find(BodyId id) const {
    auto found = bodies_.find(id);
    return found != bodies_.end() ? found->second.get() : nullptr;
}

}  // namespace dw
