/*
 * Hands the shared drawing logic slot 1's table and path state.
 */
#include "paths/MouseNavi.h"

namespace dw {

MouseNavi::MouseNavi() : DrawingController(*slotNumbered(1), state_) {}

}  // namespace dw
