#include "platform/scene/VolumeComponent.h"

#include "platform/scene/ComponentLinks.h"

namespace dw {

VolumeComponent::~VolumeComponent() {
    if (body_ != 0) {
        links().physics().remove(body_);
        links().removeVolume(this);
    }
}

void VolumeComponent::onAttach() {
    body_ = createBody(links().physics(), object().key());
    links().addVolume(this);
}

void VolumeComponent::sync(PhysicsWorld& world) {
    const SceneObject owner = object();
    const bool takesPart = enabled() && owner.active();
    if (world.enabled(body_) != takesPart) {
        world.setEnabled(body_, takesPart);
    }
    if (!takesPart) {
        return;
    }
    syncShape(world);
    const Quat rotation = owner.rotation();
    const Vec3 scale = owner.localScale();
    world.setTransform(body_, owner.position() + rotation * (center * scale), rotation, scale);
}

BodyId SphereTrigger::createBody(PhysicsWorld& world, BodyOwner owner) {
    pushedRadius_ = radius;
    return world.addSphereTrigger(owner, radius);
}

void SphereTrigger::syncShape(PhysicsWorld& world) {
    if (radius != pushedRadius_) {
        pushedRadius_ = radius;
        world.setSphereRadius(body(), radius);
    }
}

BodyId BoxVolume::createBody(PhysicsWorld& world, BodyOwner owner) {
    pushedSize_ = size;
    return solid_ ? world.addSolidBox(owner, size * 0.5f) : world.addBoxTrigger(owner, size * 0.5f);
}

void BoxVolume::syncShape(PhysicsWorld& world) {
    if (size != pushedSize_) {
        pushedSize_ = size;
        world.setBoxHalfExtents(body(), size * 0.5f);
    }
}

}  // namespace dw
