#pragma once

#include "paths/PathFollower.h"

namespace dw {

// Walks slot 4's leader along the dots of `MouseNavi4`.
class NaviControl4 : public PathFollower {
public:
    NaviControl4();
};

}  // namespace dw
