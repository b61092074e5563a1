#include "platform/scene/RigidBody.h"

#include "platform/loop/Runtime.h"

namespace dw {

RigidBody::~RigidBody() {
    if (body_ != 0) {
        runtime().physics().remove(body_);
        runtime().removeBody(this);
    }
}

void RigidBody::onAttach() {
    body_ =
        runtime().physics().addRigidBody(object().key(), object().position(), object().rotation());
    runtime().physics().setGravityEnabled(body_, useGravity_);
    runtime().addBody(this);
}

void RigidBody::setVelocity(Vec3 velocity) {
    runtime().physics().setVelocity(body_, velocity);
}

Vec3 RigidBody::velocity() const {
    return runtime().physics().velocity(body_);
}

void RigidBody::setRotation(Quat rotation) {
    object().setRotation(rotation);
    runtime().physics().setBodyRotation(body_, rotation);
}

void RigidBody::setUseGravity(bool use) {
    useGravity_ = use;
    runtime().physics().setGravityEnabled(body_, use);
}

void RigidBody::setRotationLocked(bool locked) {
    rotationLocked_ = locked;
    runtime().physics().setRotationLocked(body_, locked);
}

void RigidBody::pushTransform() {
    runtime().physics().setBodyPosition(body_, object().position());
    runtime().physics().setBodyRotation(body_, object().rotation());
}

void RigidBody::pullTransform() {
    object().setPosition(runtime().physics().bodyPosition(body_));
    object().setRotation(runtime().physics().bodyRotation(body_));
}

}  // namespace dw
