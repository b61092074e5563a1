#pragma once

#include <vector>

#include "paths/SlotController.h"

namespace dw {

// The drawing controller of slot 4.
class MouseNavi4 : public SlotController<4> {
public:
    static const std::vector<SceneObject>& path4() { return state_.path; }
    static Vec3 direction4() { return state_.direction; }
};

}  // namespace dw
