#pragma once

#include "platform/scene/SceneObject.h"

namespace dw {

class Runtime;
class World;

// Anything attached to a scene object: trigger volumes, labels, behaviours.
class Component {
public:
    virtual ~Component() = default;

    SceneObject object() const { return object_; }
    Runtime& runtime() const { return *runtime_; }
    // What behaviours may ask of the engine.
    World& world() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // The runtime attaches the component to its object before anything else runs.
    void attach(SceneObject object, Runtime* runtime) {
        object_ = object;
        runtime_ = runtime;
        onAttach();
    }

protected:
    virtual void onAttach() {}
    virtual void onEnabledChanged() {}

private:
    SceneObject object_;
    Runtime* runtime_ = nullptr;
    bool enabled_ = true;
};

}  // namespace dw
