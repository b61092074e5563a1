#pragma once

#include "paths/PathFollower.h"

namespace dw {

// Walks slot 1's leader along the dots of `MouseNavi`.
class NaviControl : public PathFollower {
public:
    NaviControl();
};

}  // namespace dw
