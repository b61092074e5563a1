/*
 * Checks that SdlHaptics accepts pulses without a device and leaves SDL's haptic subsystem running
 * or stopped as it was before.
 */
#include "platform/haptics/SdlHaptics.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace dw {
namespace {

bool hapticsStarted() {
    return SDL_WasInit(SDL_INIT_HAPTIC) != 0;
}

TEST(SdlHapticsTest, PulsesQuietlyWithoutADevice) {
    SdlHaptics haptics;
    if (SDL_NumHaptics() > 0) {
        GTEST_SKIP() << "this machine has a haptic device";
    }
    EXPECT_FALSE(haptics.available());
    haptics.mediumImpact();
    haptics.mediumImpact();
}

TEST(SdlHapticsTest, LeavesTheHapticSubsystemAsItFoundIt) {
    ASSERT_FALSE(hapticsStarted());
    { SdlHaptics haptics; }
    EXPECT_FALSE(hapticsStarted());

    // SDL counts subsystem starts, so this one must survive the object's own start and stop, and
    // needs its own quit below.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_HAPTIC), 0) << SDL_GetError();
    { SdlHaptics haptics; }
    EXPECT_TRUE(hapticsStarted()) << "a pulse source shut down haptics the program still uses";
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

}  // namespace
}  // namespace dw
