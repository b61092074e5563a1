// The one frame time the game's tests drive their scenes at.
#pragma once

namespace dw::test_support {

// One physics step per frame, so a contact is settled in the frame after things meet. Delays
// of whole hundredths come due on the frame they name.
constexpr float kFrame = 0.02f;

}  // namespace dw::test_support
