/*
 * Walks by the path state that slot 1's drawing controller writes.
 */
#include "paths/NaviControl.h"

#include "paths/MouseNavi.h"

namespace dw {

NaviControl::NaviControl() : PathFollower(MouseNavi::pathState()) {}

}  // namespace dw
