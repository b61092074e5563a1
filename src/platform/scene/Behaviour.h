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
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter(SceneObject /*other*/) {}
    virtual void onPointerDown() {}

    bool created = false;
    bool started = false;
};

}  // namespace dw
