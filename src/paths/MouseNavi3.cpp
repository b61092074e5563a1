/*
 * Sets up the common drawing controller with slot 3's table and state.
 */
#include "paths/MouseNavi3.h"

namespace dw {

MouseNavi3::MouseNavi3() : DrawingController(*slotNumbered(3), state_) {}

}  // namespace dw
