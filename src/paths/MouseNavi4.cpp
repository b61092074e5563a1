/*
 * Gives the drawing controller base slot 4's table and path state.
 */
#include "paths/MouseNavi4.h"

namespace dw {

MouseNavi4::MouseNavi4() : DrawingController(*slotNumbered(4), state_) {}

}  // namespace dw
