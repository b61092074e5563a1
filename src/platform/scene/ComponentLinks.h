// The runtime's plumbing for the engine's own components and the scene builders.
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Template.h"

namespace dw {

class AudioMixer;
class Button;
class MeshExtents;
class PhysicsWorld;
class RigidBody;
class Scene;
class TypeRegistry;
class VolumeComponent;
class World;

// Volumes, bodies and buttons register here as they come and go, and the scene builders fill
// the scene through it: objects, component types, templates and mixers. Behaviours never see
// this: a component hands it only to the engine's own component classes, and behaviours use
// `World`. So the scene folder builds scenes without knowing the loop that runs them.
class ComponentLinks {
public:
    virtual World& world() = 0;
    virtual PhysicsWorld& physics() = 0;
    virtual Scene& scene() = 0;
    virtual TypeRegistry& types() = 0;
    // How far each mesh a mesh renderer may name reaches, for its bounds.
    virtual const MeshExtents& meshExtents() const = 0;

    // Returns the volume's place in the order volumes are pushed (the order they came in).
    virtual std::uint64_t addVolume(VolumeComponent* volume) = 0;
    virtual void removeVolume(VolumeComponent* volume) = 0;
    // The volume may differ from what the physics world was last told; the next push looks.
    virtual void volumeChanged(VolumeComponent* volume) = 0;
    virtual void addBody(RigidBody* body) = 0;
    virtual void removeBody(RigidBody* body) = 0;
    virtual void addButton(Button* button) = 0;
    virtual void removeButton(Button* button) = 0;

    // The templates and audio mixers of the scene being filled, by name (mixers are found
    // through `world().mixer`).
    virtual void addTemplate(Template added) = 0;
    virtual Template findTemplate(const std::string& name) const = 0;
    virtual AudioMixer& addMixer(const std::string& name) = 0;

protected:
    ~ComponentLinks() = default;
};

}  // namespace dw
