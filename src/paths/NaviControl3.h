#pragma once

#include "paths/PathFollower.h"

namespace dw {

// Walks slot 3's leader along the dots of `MouseNavi3`.
class NaviControl3 : public PathFollower {
public:
    NaviControl3();
};

}  // namespace dw
