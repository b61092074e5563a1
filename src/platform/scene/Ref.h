#pragma once

#include "platform/scene/SceneObject.h"

namespace dw {

// A component of another object, named in the scene file by the object's path. It is looked
// up on every use, so a destroyed object gives null instead of a dangling pointer.
template <class T>
struct Ref {
    SceneObject object;
    T* get() const { return object.alive() ? object.get<T>() : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
};

}  // namespace dw
