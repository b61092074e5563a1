#pragma once

#include "platform/scene/Component.h"

namespace dw {

// Game logic attached to an object. The runtime calls these at fixed moments of the frame;
// a hidden object's behaviours get no calls.
class Behaviour : public Component {
public:
    // Once, when the object is first shown (at load, at creation, or later by setActive).
    virtual void onCreate() {}
    // Once, before the first per-frame step.
    virtual void start() {}
    // These two are called every frame and every physics step: a behaviour that does not
    // override one is taken off that call's list the first time it gets it.
    virtual void update() { needsUpdate_ = false; }
    virtual void fixedUpdate() { needsFixedUpdate_ = false; }
    virtual void onTriggerEnter(SceneObject /*other*/) {}
    virtual void onPointerDown() {}

    bool created = false;
    bool started = false;

private:
    friend class Scene;
    bool needsUpdate_ = true;
    bool needsFixedUpdate_ = true;
};

}  // namespace dw
