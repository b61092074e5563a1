#pragma once

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Component.h"

namespace dw {

// A volume of the physics world that follows its object. A disabled volume, or one on a
// hidden object, takes no part in contacts or ray casts.
class VolumeComponent : public Component {
public:
    ~VolumeComponent() override;

    Vec3 center{0.0f};

    BodyId body() const { return body_; }
    // Pushes the object's transform, the volume's size and its enabled state.
    void sync(PhysicsWorld& world);

protected:
    void onAttach() override;
    virtual BodyId createBody(PhysicsWorld& world, BodyOwner owner) = 0;
    virtual void syncShape(PhysicsWorld& world) = 0;

private:
    BodyId body_ = 0;
    // What the physics world was last told.
    bool pushedTakesPart_ = false;
    bool posePushed_ = false;
    std::uint64_t pushedMoves_ = 0;
    Vec3 pushedCenter_{0.0f};
};

class SphereTrigger : public VolumeComponent {
public:
    float radius = 0.5f;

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

protected:
    explicit BoxVolume(bool solid) : solid_(solid) {}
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
