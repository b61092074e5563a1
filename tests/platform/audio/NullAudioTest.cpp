#include <gtest/gtest.h>

#include "platform/audio/NullAudio.h"

namespace dw {
namespace {

TEST(NullAudio, CountsEveryPlayAndEachSound) {
    NullAudio audio;
    audio.play("pickup", "pickup");
    audio.play("pickup", "pickup");
    audio.play("house", "effects");
    // An unknown sound still adds to the total: 2 + 1 + 1 = 4.
    audio.play("no such sound", "");
    EXPECT_EQ(audio.playCount(), 4);
    EXPECT_EQ(audio.playCount("pickup"), 2);
    EXPECT_EQ(audio.playCount("house"), 1);
    EXPECT_EQ(audio.playCount("destroy"), 0);
}

TEST(NullAudio, RemembersTheLastVolumeOfEachGroup) {
    NullAudio audio;
    // A group that was never set reads as 0 dB, which is full volume.
    EXPECT_EQ(audio.groupVolume("pickup"), 0.0f);
    audio.setGroupVolume("pickup", -80.0f);
    audio.setGroupVolume("effects", -6.0f);
    audio.setGroupVolume("pickup", -3.0f);
    EXPECT_EQ(audio.groupVolume("pickup"), -3.0f);
    EXPECT_EQ(audio.groupVolume("effects"), -6.0f);
    EXPECT_EQ(audio.playCount(), 0);
}

}  // namespace
}  // namespace dw
