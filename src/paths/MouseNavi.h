#pragma once

#include <vector>

#include "paths/SlotController.h"

namespace dw {

// The drawing controller of slot 1.
class MouseNavi : public SlotController<1> {
public:
    static const std::vector<SceneObject>& path() { return state_.path; }
    static Vec3 direction() { return state_.direction; }
};

}  // namespace dw
