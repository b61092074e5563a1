/*
 * Drives a footprint tracker with hand-picked time steps and checks when it lays stamps, how they
 * age and when they go. A countdown decides when a stamp is due, and a probe object's height can
 * hold it back. With melting on, a stamp ages by the time step multiplied by its own random rate
 * and is removed once past the melt time; a cap on the count drops the oldest first. The tests
 * call the update directly, so simulated time passes only as they say.
 */
#include <gtest/gtest.h>

#include "platform/loop/Runtime.h"
#include "snow/FootInfo.h"

namespace dw {
namespace {

constexpr float kSixtieth = 1.0f / 60.0f;

class FootTracker : public testing::Test {
protected:
    void SetUp() override {
        foot = runtime.scene().create("Foot");
        foot.setPosition({2.0f, 0.0f, -4.0f});
        tracker.targetObject = foot;
        tracker.boundScale = {0.1f, 0.05f};
    }

    void step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            tracker.updateStep(dt, Vec3{0.0f}, random);
        }
    }

    Runtime runtime;
    // The fixed seed gives the same stamp rates on every run.
    Random random{7};
    SceneObject foot;
    FootInfo tracker;
};

TEST_F(FootTracker, LaysOneStampAFrameAtItsDefaultIntervalAndSixtyFramesASecond) {
    for (int frame = 1; frame <= 120; ++frame) {
        step(kSixtieth);
        ASSERT_EQ(tracker.posList.size(), static_cast<std::size_t>(frame));
    }
    const PosInfo& stamp = tracker.posList.back();
    EXPECT_EQ(stamp.time, 0.0f) << "melting off: stamps never age";
    EXPECT_GE(stamp.step, 0.4f);
    EXPECT_LE(stamp.step, 2.0f);
    // The centre is at u = 0.5 - 0.1 * 2 = 0.3, and the first corner lies 0.1 beyond it, at 0.4.
    EXPECT_NEAR(stamp.verts()[0].x, 0.4f, 1e-5f);
    EXPECT_NEAR(stamp.verts()[0].y, 0.75f, 1e-5f);
}

TEST_F(FootTracker, LaysAtMostOneStampAFrameHoweverManyIntervalsItSpans) {
    tracker.snowInterval = 0.1f;
    // The first call lays at once, the second waits, the third lays again after 0.1 seconds and
    // the fourth waits: 2 stamps.
    step(0.05f, 4);
    EXPECT_EQ(tracker.posList.size(), 2u);
    // A second spans ten intervals, yet each call adds one stamp, giving 2 + 3 = 5. The missed
    // intervals are not made up later.
    step(1.0f, 3);
    EXPECT_EQ(tracker.posList.size(), 5u);
}

TEST_F(FootTracker, ALoweredIntervalTakesEffectOnTheNextCall) {
    tracker.snowInterval = 1.0f;
    step(0.1f, 4);
    EXPECT_EQ(tracker.posList.size(), 1u) << "the first call lays at once, then a second's wait";
    // More than half a second of the old wait is still left here, so a step of 0.1 could not lay a
    // stamp unless the remaining wait were shortened as well.
    tracker.snowInterval = 0.05f;
    step(0.1f);
    EXPECT_EQ(tracker.posList.size(), 2u) << "the time left was cut to the new interval";
}

struct ProbeCase {
    const char* name;
    float height;
    bool lays;
};

class FootTrackerProbe : public FootTracker, public testing::WithParamInterface<ProbeCase> {};

// The comparison is strict. In the "ExactlyAt" case height and offset are the same float, so
// nothing is laid.
TEST_P(FootTrackerProbe, LaysOnlyWhileTheProbeIsBelowItsThreshold) {
    SceneObject probe = runtime.scene().create("Probe");
    probe.setPosition({0.0f, GetParam().height, 0.0f});
    tracker.attachObject = probe;
    tracker.attachOffsetY = 0.02f;
    step(kSixtieth);
    EXPECT_EQ(tracker.posList.size(), GetParam().lays ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Feet, FootTrackerProbe,
    testing::Values(ProbeCase{.name = "WellBelow", .height = -1.0f, .lays = true},
                    ProbeCase{.name = "JustBelow", .height = 0.0199f, .lays = true},
                    ProbeCase{.name = "ExactlyAt", .height = 0.02f, .lays = false},
                    ProbeCase{.name = "Above", .height = 0.3f, .lays = false}),
    [](const auto& info) { return std::string{info.param.name}; });

TEST_F(FootTracker, AProbeThatCameDownLaysAtOnceAfterItsLongWait) {
    SceneObject probe = runtime.scene().create("Probe");
    probe.setPosition({0.0f, 1.0f, 0.0f});
    tracker.attachObject = probe;
    tracker.snowInterval = 0.5f;
    // Two seconds pass with the probe up. The countdown runs on below zero instead of restarting,
    // so a stamp stays due and the short step after the probe drops is enough to lay it.
    step(0.1f, 20);
    EXPECT_EQ(tracker.posList.size(), 0u);
    EXPECT_LT(tracker.recordTime(), 0.0f);
    probe.setPosition({0.0f, -0.1f, 0.0f});
    step(0.01f);
    EXPECT_EQ(tracker.posList.size(), 1u);
}

TEST_F(FootTracker, WithTimeStoppedNothingAgesAndAStampComesOnlyIfOneWasDue) {
    tracker.snowMelt = true;
    tracker.snowInterval = 0.05f;
    step(0.05f);
    ASSERT_EQ(tracker.posList.size(), 1u);
    const float age = tracker.posList[0].time;
    step(0.0f, 10);
    EXPECT_EQ(tracker.posList.size(), 1u) << "the interval was reset by the last stamp";
    EXPECT_EQ(tracker.posList[0].time, age);
}

TEST_F(FootTracker, AgesANewStampInTheCallThatLaysIt) {
    tracker.snowMelt = true;
    step(kSixtieth);
    ASSERT_EQ(tracker.posList.size(), 1u);
    // The age is rate times time step, already counted for the call that laid the stamp. Later
    // tests count their ageing calls from this.
    EXPECT_NEAR(tracker.posList[0].time, tracker.posList[0].step * kSixtieth, 1e-7f);
}

TEST_F(FootTracker, RemovesAStampOnlyOnceItsAgePassesTheMeltTime) {
    tracker.snowMelt = true;
    tracker.snowMeltTime = 1.0f;
    tracker.snowInterval = 100.0f;
    step(0.0f);
    ASSERT_EQ(tracker.posList.size(), 1u) << "the first call lays at once";
    // A rate of 1 makes age equal to elapsed seconds, so two steps of 0.5 land exactly on the melt
    // time with no rounding error. The interval of 100 keeps further stamps from being laid
    // meanwhile.
    tracker.posList.step(0) = 1.0f;
    step(0.5f, 2);
    ASSERT_EQ(tracker.posList.size(), 1u);
    EXPECT_FLOAT_EQ(tracker.posList[0].time, 1.0f) << "an age equal to the melt time stays";
    step(0.001f);
    EXPECT_EQ(tracker.posList.size(), 0u);
}

TEST_F(FootTracker, DropsMeltedStampsAndKeepsTheOthersInOrder) {
    tracker.snowMelt = true;
    tracker.snowMeltTime = 1.0f;
    tracker.snowInterval = 100.0f;
    // After 0.6 seconds the ages are 0.24, 1.2, 0.3, 1.2 and 0.36, so the second and fourth pass
    // the melt time of 1. Removing stamps from between others is what puts the order at risk.
    const float steps[] = {0.4f, 2.0f, 0.5f, 2.0f, 0.6f};
    for (float rate : steps) {
        // With no interval, a call of zero length still lays a stamp and leaves the earlier ones
        // unaged, so all five start from age 0.
        tracker.snowInterval = 0.0f;
        step(0.0f);
        tracker.posList.step(tracker.posList.size() - 1) = rate;
    }
    // Hidden, it lays nothing more but its prints still age.
    foot.setActive(false);
    step(0.6f);
    ASSERT_EQ(tracker.posList.size(), 3u) << "the two fast ones melted";
    EXPECT_EQ(tracker.posList[0].step, 0.4f);
    EXPECT_EQ(tracker.posList[1].step, 0.5f);
    EXPECT_EQ(tracker.posList[2].step, 0.6f);
}

TEST_F(FootTracker, MeltingStampsLiveBetweenHalfAndTwoAndAHalfMeltTimes) {
    tracker.snowMelt = true;
    tracker.reserveStamps();
    const std::size_t reserved = tracker.posList.capacity();
    std::size_t most = 0;
    // Rates run from 0.4 to 2, so with lives of 1 to 5 seconds the 8 seconds simulated outlast the
    // slowest stamp, and the count has time to reach its peak.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        step(kSixtieth);
        most = std::max(most, tracker.posList.size());
    }
    // Lives of 1 to 5 seconds at 60 frames a second.
    EXPECT_GT(most, 60u * 2);
    EXPECT_LE(most, 60u * 5 + 1);
    EXPECT_EQ(tracker.posList.capacity(), reserved) << "the storage reserved was enough";
}

TEST_F(FootTracker, StampsFreezeOnceTheTrackedObjectIsDestroyed) {
    tracker.snowMelt = true;
    step(kSixtieth, 10);
    ASSERT_EQ(tracker.posList.size(), 10u);
    const float age = tracker.posList[0].time;
    runtime.destroy(foot);
    runtime.frame(kSixtieth);
    // Ten seconds is twice the longest life a stamp can have here, so the ten prints would be gone
    // if they were still ageing. A hidden object differs: its prints go on melting.
    step(kSixtieth, 600);
    EXPECT_EQ(tracker.posList.size(), 10u);
    EXPECT_EQ(tracker.posList[0].time, age);
}

TEST_F(FootTracker, AHiddenObjectLaysNothingWhileItsPrintsGoOnMelting) {
    tracker.snowMelt = true;
    step(kSixtieth, 10);
    foot.setActive(false);
    step(kSixtieth, 3);
    EXPECT_EQ(tracker.posList.size(), 10u);
    // The first stamp has aged in 13 calls, the 10 that laid stamps and the 3 while hidden.
    // Comparing with 12 leaves room for rounding in the sum.
    EXPECT_GT(tracker.posList[0].time, tracker.posList[0].step * kSixtieth * 12);
}

TEST_F(FootTracker, PastItsCapDropsTheOldestStamp) {
    tracker.maxStamps = 5;
    tracker.reserveStamps();
    // The foot stands at x = 0 to 11, one stamp at each place, so a cap of 5 leaves those from 7
    // to 11. Melting is off, which makes the cap the sole reason for a stamp to go.
    for (int frame = 0; frame < 12; ++frame) {
        foot.setPosition({static_cast<float>(frame), 0.0f, 0.0f});
        step(kSixtieth);
    }
    ASSERT_EQ(tracker.posList.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        // World +x runs toward smaller u: the centre of the stamp laid at x = 7 + i.
        EXPECT_EQ(tracker.posList[i].centre().x, 0.5f - 0.1f * static_cast<float>(7 + i))
            << "oldest first";
    }
    // Dropping the oldest makes room for the newest, so the storage reserved for the cap does not
    // grow.
    EXPECT_EQ(tracker.posList.capacity(), 5u);
}

TEST(FootTrackerWithoutTarget, DoesNothingAtAll) {
    FootInfo tracker;
    Random random;
    tracker.updateStep(1.0f, Vec3{0.0f}, random);
    EXPECT_EQ(tracker.posList.size(), 0u);
    // Even the countdown stands still without a target; otherwise the second passed in would have
    // changed it.
    EXPECT_EQ(tracker.recordTime(), 0.0f);
}

}  // namespace
}  // namespace dw
