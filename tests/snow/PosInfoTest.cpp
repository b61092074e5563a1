/*
 * Pins down how one footprint stamp turns a world position into a quad on the path texture, and
 * how that quad shrinks as the stamp ages. A test sets the position and the step rate, calls
 * genVertices to place the quad, then calls updateTime to age it. Size is read back from the
 * corners themselves, so the tests see what would be drawn. The tables hold hand-worked results,
 * with one row per situation.
 */
#include <gtest/gtest.h>

#include "snow/PosInfo.h"

namespace dw {
namespace {

// Corners must come in the order right-top, left-top, left-bottom, right-bottom, with top meaning
// the larger v. The depth is compared exactly because a stamp is flat.
void expectCorners(const PosInfo& stamp, const std::array<Vec2, 4>& corners) {
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(stamp.verts()[i].x, corners[i].x, 1e-5f) << "corner " << i;
        EXPECT_NEAR(stamp.verts()[i].y, corners[i].y, 1e-5f) << "corner " << i;
        EXPECT_EQ(stamp.verts()[i].z, 0.0f) << "corner " << i;
    }
}

// Corners 0 and 1 differ in x alone and corners 0 and 3 in y alone, so half of each difference is
// the half width and the half height. A changed corner order would make this helper return wrong
// sizes.
Vec2 halfSize(const PosInfo& stamp) {
    return Vec2{stamp.verts()[0].x - stamp.verts()[1].x, stamp.verts()[0].y - stamp.verts()[3].y} *
           0.5f;
}

// One row holds the foot's offset from the ground, the texture share per world unit on each axis,
// and the expected quad. The scale is also the expected half size.
struct PlacementCase {
    const char* name;
    Vec3 pos;
    Vec2 scale;
    Vec2 centre;
    std::array<Vec2, 4> corners;
};

class FootprintStampPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(FootprintStampPlacement, CentresOnItsOffsetScaledAndGivesCornersInOrder) {
    const PlacementCase& row = GetParam();
    PosInfo stamp;
    stamp.pos = row.pos;
    // The centre is 0.5 minus offset times scale, taking x for u and z for v. For the first row
    // that is 0.5 - 1 * 0.1 = 0.4 and 0.5 + 2 * 0.2 = 0.9, and the half height of 0.2 then puts
    // the top edge at 1.1, past the texture and not clamped.
    stamp.genVertices(row.scale, 1.0f);
    EXPECT_NEAR(stamp.baseScale.x, row.centre.x, 1e-5f);
    EXPECT_NEAR(stamp.baseScale.y, row.centre.y, 1e-5f);
    EXPECT_EQ(stamp.baseScale.z, 0.0f);
    expectCorners(stamp, row.corners);
}

INSTANTIATE_TEST_SUITE_P(
    Stamps, FootprintStampPlacement,
    testing::Values(
        PlacementCase{.name = "ReachingPastTheTexture",
                      .pos = {1.0f, 5.0f, -2.0f},
                      .scale = {0.1f, 0.2f},
                      .centre = {0.4f, 0.9f},
                      .corners = {{{0.5f, 1.1f}, {0.3f, 1.1f}, {0.3f, 0.7f}, {0.5f, 0.7f}}}},
        PlacementCase{.name = "HeightChangesNothing",
                      .pos = {1.0f, -40.0f, -2.0f},
                      .scale = {0.1f, 0.2f},
                      .centre = {0.4f, 0.9f},
                      .corners = {{{0.5f, 1.1f}, {0.3f, 1.1f}, {0.3f, 0.7f}, {0.5f, 0.7f}}}},
        PlacementCase{
            .name = "AtTheGroundsOrigin",
            .pos = {0.0f, 0.0f, 0.0f},
            .scale = {0.05f, 0.05f},
            .centre = {0.5f, 0.5f},
            .corners = {{{0.55f, 0.55f}, {0.45f, 0.55f}, {0.45f, 0.45f}, {0.55f, 0.45f}}}}),
    [](const auto& info) { return std::string{info.param.name}; });

TEST(FootprintStamp, TakesItsFixScaleOnlyOnceItAges) {
    PosInfo stamp;
    stamp.step = 1.0f;
    // The second argument is stored but leaves the first quad alone, so a new stamp has the plain
    // half size until its first ageing.
    stamp.genVertices({0.1f, 0.2f}, 2.0f);
    EXPECT_NEAR(halfSize(stamp).x, 0.1f, 1e-6f);
    EXPECT_NEAR(halfSize(stamp).y, 0.2f, 1e-6f);
    // A step of zero seconds still rebuilds the quad, which shows that the jump from 0.1 to 0.2
    // comes from the factor 2 and not from time passing.
    stamp.updateTime(0.0f, 2.0f);
    EXPECT_NEAR(halfSize(stamp).x, 0.2f, 1e-6f) << "2 x scale x k, k = 1 at age 0";
    EXPECT_NEAR(halfSize(stamp).y, 0.4f, 1e-6f);
}

// The expected age is step times seconds, and the expected share of the full size is 1 - 0.6 *
// time / duration. Half way that gives 0.7, and at the melt time 0.4.
struct AgeingCase {
    const char* name;
    float step;
    float seconds;
    float duration;
    float time;
    float share;
};

class FootprintStampAgeing : public testing::TestWithParam<AgeingCase> {};

TEST_P(FootprintStampAgeing, ShrinksLinearlyToFourTenthsAtItsMeltTime) {
    const AgeingCase& row = GetParam();
    PosInfo stamp;
    stamp.pos = {1.0f, 0.0f, 2.0f};
    stamp.step = row.step;
    stamp.genVertices({0.1f, 0.05f}, 1.5f);
    const Vec3 centre = stamp.baseScale;
    // Many small frames add up as one long one would.
    for (int frame = 0; frame < 100; ++frame) {
        stamp.updateTime(row.seconds / 100.0f, row.duration);
    }
    EXPECT_NEAR(stamp.time, row.time, 1e-4f);
    // The full half size is scale times the factor 1.5, and the share is applied on top. For
    // HalfWay the x value is 0.1 * 1.5 * 0.7 = 0.105.
    EXPECT_NEAR(halfSize(stamp).x, 0.1f * 1.5f * row.share, 1e-5f);
    EXPECT_NEAR(halfSize(stamp).y, 0.05f * 1.5f * row.share, 1e-5f);
    EXPECT_EQ(stamp.baseScale, centre) << "ageing never moves a stamp";
}

INSTANTIATE_TEST_SUITE_P(Stamps, FootprintStampAgeing,
                         testing::Values(AgeingCase{.name = "HalfWay",
                                                    .step = 1.0f,
                                                    .seconds = 1.0f,
                                                    .duration = 2.0f,
                                                    .time = 1.0f,
                                                    .share = 0.7f},
                                         AgeingCase{.name = "AtItsMeltTime",
                                                    .step = 1.0f,
                                                    .seconds = 2.0f,
                                                    .duration = 2.0f,
                                                    .time = 2.0f,
                                                    .share = 0.4f},
                                         AgeingCase{.name = "FastStepMeltsInHalfTheTime",
                                                    .step = 2.0f,
                                                    .seconds = 1.0f,
                                                    .duration = 2.0f,
                                                    .time = 2.0f,
                                                    .share = 0.4f},
                                         AgeingCase{.name = "SlowStepTakesTwoAndAHalfMeltTimes",
                                                    .step = 0.4f,
                                                    .seconds = 5.0f,
                                                    .duration = 2.0f,
                                                    .time = 2.0f,
                                                    .share = 0.4f}),
                         [](const auto& info) { return std::string{info.param.name}; });

}  // namespace
}  // namespace dw
