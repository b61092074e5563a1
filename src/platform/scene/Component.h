#pragma once

#include "platform/scene/SceneObject.h"

namespace dw {

class Button;
class ComponentLinks;
class RigidBody;
class Scene;
class VolumeComponent;
class World;

// Anything attached to a scene object: trigger volumes, labels, behaviours.
class Component {
public:
    virtual ~Component() = default;

    SceneObject object() const { return object_; }
    // What behaviours may ask of the engine.
    World& world() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

protected:
    virtual void onAttach() {}
    virtual void onEnabledChanged() {}

private:
    // The scene attaches the component to its object before anything else runs.
    friend class Scene;
    // Only the engine's own components reach the runtime's plumbing; behaviours cannot.
    friend class Button;
    friend class MeshRenderer;
    friend class RigidBody;
    friend class VolumeComponent;

    void attach(SceneObject object, ComponentLinks* links) {
        object_ = object;
        links_ = links;
        onAttach();
    }
    ComponentLinks& links() const { return *links_; }

    SceneObject object_;
    ComponentLinks* links_ = nullptr;
    bool enabled_ = true;
};

}  // namespace dw
