#include "platform/scene/VolumeComponent.h"

#include <cstring>

#include "platform/scene/ComponentLinks.h"
#include "platform/scene/Scene.h"

namespace dw {

namespace {

constexpr Vec3 kNoOffset{0.0f};

}  // namespace

VolumeComponent::~VolumeComponent() {
    if (body_ != 0) {
        links().physics().remove(body_);
        links().removeVolume(this);
    }
}

void VolumeComponent::onAttach() {
    body_ = createBody(links().physics(), object().key());
    // Out of the world until the first sync places it: a scene full of new volumes all at the
    // origin would pair each with every other one, and loading would spend most of its time
    // making and dropping those pairs.
    links().physics().setEnabled(body_, false);
    pushedTakesPart_ = false;
    pushOrder_ = links().addVolume(this);
    changed();
}

void VolumeComponent::sync(PhysicsWorld& world) {
    waiting_ = false;
    const SceneObject owner = object();
    const Scene* scene = owner.scene();
    const bool takesPart = enabled() && scene && scene->active(owner);
    if (pushedTakesPart_ != takesPart) {
        world.setEnabled(body_, takesPart);
        pushedTakesPart_ = takesPart;
    }
    if (!takesPart) {
        return;
    }
    syncShape(world);
    // Most volumes stand still most of the time: only a move since the last push is pushed.
    const std::uint64_t moves = scene->moves(owner);
    if (posePushed_ && moves == pushedMoves_ && center == pushedCenter_) {
        return;
    }
    posePushed_ = true;
    pushedMoves_ = moves;
    pushedCenter_ = center;
    // A volume centred on its object (every walker's) skips the turn of its offset: a turned
    // zero is +0 in every component, so adding a plain +0 gives the bits the full sum gives.
    // A sphere's turn is then read by nothing, and its object's world rotation is left to be
    // built when something else asks for it.
    auto centred = [this](const SceneObject::Pose& pose) {
        const Vec3 offset = center * pose.localScale;
        return std::memcmp(&offset, &kNoOffset, sizeof(Vec3)) == 0;
    };
    if (!turns_) {
        const SceneObject::Pose placed = scene->placement(owner);
        if (centred(placed)) {
            world.setTransform(body_, placed.position + kNoOffset, placed.rotation,
                               placed.localScale);
            return;
        }
    }
    const SceneObject::Pose pose = scene->pose(owner);
    const Vec3 position = centred(pose)
                              ? pose.position + kNoOffset
                              : pose.position + pose.rotation * (center * pose.localScale);
    world.setTransform(body_, position, pose.rotation, pose.localScale);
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
