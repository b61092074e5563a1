#pragma once

#include <vector>

#include "paths/SlotController.h"

namespace dw {

// The drawing controller of slot 3.
class MouseNavi3 : public SlotController<3> {
public:
    static const std::vector<SceneObject>& path3() { return state_.path; }
    static Vec3 direction3() { return state_.direction; }
};

}  // namespace dw
