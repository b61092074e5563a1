// A component of an object, found once and kept, for behaviours that reach the same part of
// the same object every frame: the type search then runs only when the object changes.
#pragma once

#include "platform/scene/SceneObject.h"

namespace dw {

// Components go only with their object, so a part found stays valid while the object lives;
// a dead object gives null. A part not found is looked for again on the next ask, since one
// may be added later.
template <class T>
class CachedPart {
public:
    T* get(SceneObject object) {
        if (!(object == object_)) {
            object_ = object;
            part_ = nullptr;
        }
        if (!object.alive()) {
            return nullptr;
        }
        if (part_ == nullptr) {
            part_ = object.get<T>();
        }
        return part_;
    }

private:
    SceneObject object_;
    T* part_ = nullptr;
};

}  // namespace dw
