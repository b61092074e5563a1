#pragma once

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentLinks.h"

namespace dw {

// A volume of the physics world that follows its object. A disabled volume, or one on a
// hidden object, takes no part in contacts or ray casts.
//
// Only volumes that may have changed are pushed: the scene marks a volume when its object
// moves or is shown or hidden, and the setters below mark it when its shape changes. The
// fields stay public for the scene file, which fills them before the first push; anything
// that changes a volume later goes through its setter, or the physics world never hears.
class VolumeComponent : public Component {
public:
    ~VolumeComponent() override;

    Vec3 center{0.0f};
    void setCenter(Vec3 value) {
        center = value;
        changed();
    }

    BodyId body() const { return body_; }
    // Where the volume comes in the push order.
    std::uint64_t pushOrder() const { return pushOrder_; }
    // Pushes the object's transform, the volume's size and its enabled state.
    void sync(PhysicsWorld& world);
    // Asks for the next push to look at this volume (its object moved, was shown or hidden,
    // or its shape changed); a volume already waiting is not asked for twice. Inline: every
    // move of a walker asks.
    void changed() {
        if (waiting_ || body_ == 0) {
            return;
        }
        waiting_ = true;
        links().volumeChanged(this);
    }

protected:
    // `turns`: whether the physics world reads the volume's rotation (a box's) or only its
    // centre (a sphere's).
    explicit VolumeComponent(bool turns) : turns_(turns) {}
    void onAttach() override;
    void onEnabledChanged() override { changed(); }
    virtual BodyId createBody(PhysicsWorld& world, BodyOwner owner) = 0;
    virtual void syncShape(PhysicsWorld& world) = 0;

private:
    bool turns_;
    BodyId body_ = 0;
    std::uint64_t pushOrder_ = 0;
    bool waiting_ = false;
    // What the physics world was last told.
    bool pushedTakesPart_ = false;
    bool posePushed_ = false;
    std::uint64_t pushedMoves_ = 0;
    Vec3 pushedCenter_{0.0f};
};

class SphereTrigger : public VolumeComponent {
public:
    SphereTrigger() : VolumeComponent(false) {}
    float radius = 0.5f;
    void setRadius(float value) {
        radius = value;
        changed();
    }

protected:
    BodyId createBody(PhysicsWorld& world, BodyOwner owner) override;
    void syncShape(PhysicsWorld& world) override;

private:
    float pushedRadius_ = -1.0f;
};

// A box of the physics world: a trigger, or solid for ray casts only (the ground).
class BoxVolume : public VolumeComponent {
public:
    Vec3 size{1.0f};
    void setSize(Vec3 value) {
        size = value;
        changed();
    }

protected:
    explicit BoxVolume(bool solid) : VolumeComponent(true), solid_(solid) {}
    BodyId createBody(PhysicsWorld& world, BodyOwner owner) override;
    void syncShape(PhysicsWorld& world) override;

private:
    bool solid_;
    Vec3 pushedSize_{-1.0f};
};

class BoxTrigger : public BoxVolume {
public:
    BoxTrigger() : BoxVolume(false) {}
};

// A solid box (the walkable ground): ray casts hit it, it reports no enters.
class SolidBox : public BoxVolume {
public:
    SolidBox() : BoxVolume(true) {}
};

}  // namespace dw
