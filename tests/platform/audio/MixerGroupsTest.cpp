/*
 * Checks that each mixer group receives its own block of consecutive channels on first use and
 * keeps it afterwards, while find only looks.
 */
#include <gtest/gtest.h>

#include "platform/audio/MixerGroups.h"

namespace dw {
namespace {

TEST(MixerGroups, GiveEachGroupItsOwnChannelsInOrderOfFirstUse) {
    MixerGroups groups;
    bool isNew = false;
    MixerGroups::Range pickup = groups.channelsOf("pickup", &isNew);
    EXPECT_TRUE(isNew);
    MixerGroups::Range effects = groups.channelsOf("effects", &isNew);
    EXPECT_TRUE(isNew);
    // isNew is still true from the call before, so this also shows that channelsOf clears it for a
    // known group.
    MixerGroups::Range again = groups.channelsOf("pickup", &isNew);
    EXPECT_FALSE(isNew);

    EXPECT_EQ(again.tag, pickup.tag);
    EXPECT_EQ(again.first, pickup.first);
    EXPECT_NE(pickup.tag, effects.tag);
    EXPECT_EQ(pickup.first, 0);
    // last is the final channel itself, not one past it.
    EXPECT_EQ(pickup.last - pickup.first + 1, MixerGroups::kChannelsPerGroup);
    EXPECT_EQ(effects.first, pickup.last + 1);
    EXPECT_EQ(groups.channelCount(), 2 * MixerGroups::kChannelsPerGroup);
}

TEST(MixerGroups, KnowOnlyGroupsAlreadyUsed) {
    MixerGroups groups;
    EXPECT_EQ(groups.find("pickup"), nullptr);
    groups.channelsOf("");
    ASSERT_NE(groups.find(""), nullptr);
    EXPECT_EQ(groups.find("")->first, 0);
    EXPECT_EQ(groups.find("pickup"), nullptr);
}

}  // namespace
}  // namespace dw
