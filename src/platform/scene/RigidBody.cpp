/*
 * Mirrors an object into a physics body: onAttach registers it, and the other methods forward by
 * its id. pushTransform copies the object's pose to the body and pullTransform copies it back, so
 * the world steps between them.
 */
#include "platform/scene/RigidBody.h"

#include "platform/scene/ComponentLinks.h"

namespace dw {

RigidBody::~RigidBody() {
    // An id of 0 means onAttach has not made a body, and links() may then be null.
    if (body_ != 0) {
        links().physics().remove(body_);
        links().removeBody(this);
    }
}

void RigidBody::onAttach() {
    body_ =
        links().physics().addRigidBody(object().key(), object().position(), object().rotation());
    links().physics().setGravityEnabled(body_, useGravity_);
    links().addBody(this);
}

void RigidBody::setVelocity(Vec3 velocity) {
    links().physics().setVelocity(body_, velocity);
}

Vec3 RigidBody::velocity() const {
    return links().physics().velocity(body_);
}

void RigidBody::setRotation(Quat rotation) {
    // Both sides are set, so a pullTransform before the next push does not bring the old rotation
    // back.
    object().setRotation(rotation);
    links().physics().setBodyRotation(body_, rotation);
}

void RigidBody::setUseGravity(bool use) {
    useGravity_ = use;
    links().physics().setGravityEnabled(body_, use);
}

void RigidBody::setRotationLocked(bool locked) {
    rotationLocked_ = locked;
    links().physics().setRotationLocked(body_, locked);
}

void RigidBody::pushTransform() {
    links().physics().setBodyPosition(body_, object().position());
    links().physics().setBodyRotation(body_, object().rotation());
}

void RigidBody::pullTransform() {
    object().setPosition(links().physics().bodyPosition(body_));
    object().setRotation(links().physics().bodyRotation(body_));
}

}  // namespace dw
