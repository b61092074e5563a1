#pragma once

#include <cstdint>

#include "platform/scene/SceneObject.h"

namespace dw {

// The size of a slot's crowd as its drawing controller counts it: the leader plus the
// stickmen it collected, less the followers it lost.
class SlotCrowd {
public:
    // `leader` is the slot's leader object, `slot` 1 to 4 says which controller it carries.
    static std::int32_t size(SceneObject leader, int slot);
};

}  // namespace dw
