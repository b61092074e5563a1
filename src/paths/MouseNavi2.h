#pragma once

#include <vector>

#include "paths/SlotController.h"

namespace dw {

// The drawing controller of slot 2.
class MouseNavi2 : public SlotController<2> {
public:
    static const std::vector<SceneObject>& path2() { return state_.path; }
    static Vec3 direction2() { return state_.direction; }
};

}  // namespace dw
