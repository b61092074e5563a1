/*
 * Reads its dots and direction from slot 3's shared path state.
 */
#include "paths/NaviControl3.h"

#include "paths/MouseNavi3.h"

namespace dw {

NaviControl3::NaviControl3() : PathFollower(MouseNavi3::pathState()) {}

}  // namespace dw
