/*
 * Checks that each pulse asked for through a Haptics reference is counted by the RecordingHaptics
 * behind it, starting from zero for a recorder never asked.
 */
#include "platform/haptics/RecordingHaptics.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

class RecordingHapticsTest : public ::testing::TestWithParam<int> {};

TEST_P(RecordingHapticsTest, CountsEveryPulseAskedThroughTheInterface) {
    RecordingHaptics recorder;
    Haptics& haptics = recorder;
    for (int pulse = 0; pulse < GetParam(); ++pulse) {
        haptics.mediumImpact();
    }
    EXPECT_EQ(recorder.pulses(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pulses, RecordingHapticsTest, ::testing::Values(0, 1, 40));

}  // namespace
}  // namespace dw
