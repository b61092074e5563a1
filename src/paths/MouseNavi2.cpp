/*
 * Binds slot 2's table and path state to the shared controller.
 */
#include "paths/MouseNavi2.h"

namespace dw {

MouseNavi2::MouseNavi2() : DrawingController(*slotNumbered(2), state_) {}

}  // namespace dw
