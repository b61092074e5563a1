#include <gtest/gtest.h>

#include "platform/loop/Runtime.h"

namespace dw {
namespace {

struct DensityCase {
    const char* name;
    Vec2 screen;
    float reported;
    float pixelsPerDp;
};

class PixelDensity : public testing::TestWithParam<DensityCase> {};

// With nothing reported (headless runs, most desktop windows) a screen stands for a phone
// 360 dp across its short side; a finer reported density wins.
TEST_P(PixelDensity, IsAPhonesForTheScreenSizeUnlessTheScreenReportsMore) {
    const DensityCase& row = GetParam();
    Runtime runtime;
    runtime.setScreenSize(row.screen);
    runtime.setReportedPixelsPerDp(row.reported);
    EXPECT_FLOAT_EQ(runtime.pixelsPerDp(), row.pixelsPerDp);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PixelDensity,
    testing::Values(DensityCase{"Headless540x960", {540.0f, 960.0f}, 0.0f, 1.5f},
                    DensityCase{"Tall720x1600", {720.0f, 1600.0f}, 0.0f, 2.0f},
                    DensityCase{"Landscape1024x768", {1024.0f, 768.0f}, 0.0f, 768.0f / 360.0f},
                    DensityCase{"ADesktopMonitorsCoarseDpi", {540.0f, 960.0f}, 0.6f, 1.5f},
                    DensityCase{"APhoneBrowserAtRatio3", {1170.0f, 2532.0f}, 3.0f, 3.25f},
                    DensityCase{"ASmallDenseScreen", {540.0f, 960.0f}, 2.75f, 2.75f}),
    [](const testing::TestParamInfo<DensityCase>& info) { return info.param.name; });

}  // namespace
}  // namespace dw
