/*
 * Connects the common walking code to slot 4's class-wide path state.
 */
#include "paths/NaviControl4.h"

#include "paths/MouseNavi4.h"

namespace dw {

NaviControl4::NaviControl4() : PathFollower(MouseNavi4::pathState()) {}

}  // namespace dw
