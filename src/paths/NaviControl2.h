#pragma once

#include "paths/PathFollower.h"

namespace dw {

// Walks slot 2's leader along the dots of `MouseNavi2`.
class NaviControl2 : public PathFollower {
public:
    NaviControl2();
};

}  // namespace dw
