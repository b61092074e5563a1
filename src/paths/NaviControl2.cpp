/*
 * Ties this walker to the path state slot 2's controller fills.
 */
#include "paths/NaviControl2.h"

#include "paths/MouseNavi2.h"

namespace dw {

NaviControl2::NaviControl2() : PathFollower(MouseNavi2::pathState()) {}

}  // namespace dw
