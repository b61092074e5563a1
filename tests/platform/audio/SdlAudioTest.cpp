/*
 * Plays short synthesised sounds through SDL_mixer and checks the results partly by asking the
 * mixer itself. The tests cover play counts, group and master volumes, loops, closing early, and
 * the fallback when no sound device can be opened. The driver is chosen through an environment
 * variable that must be set before SdlAudio is constructed; tests that need another driver
 * override it first.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/audio/SdlAudio.h"

namespace dw {
namespace {

// Runs under SDL_AUDIODRIVER=dummy: a real mixer, no speaker.
class SdlAudioTest : public testing::Test {
protected:
    void SetUp() override {
        // Set again for each test, because the environment outlives a test and some tests below
        // change the driver.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // One of each wave, under the names the cases below play.
        sounds.add({"pickup", {{0.0f, 0.09f, 660.0f, 990.0f, 0.45f, Wave::Sine}}});
        sounds.add({"house", {{0.0f, 0.14f, 1046.5f, 1046.5f, 0.35f, Wave::Triangle}}});
        sounds.add({"arrival", {{0.0f, 0.16f, 1.0f, 1.0f, 0.3f, Wave::Noise}}});
        sounds.add({"win", {{0.0f, 0.3f, 523.25f, 1046.5f, 0.3f, Wave::Triangle}}});
    }

    // Belongs to the fixture, so it outlives the SdlAudio objects, which are locals of the test
    // bodies.
    SoundLibrary sounds;
};

TEST_F(SdlAudioTest, PlaysEveryLibrarySoundAndCountsThem) {
    SdlAudio audio(sounds);
    ASSERT_TRUE(audio.hasDevice());
    for (const SoundRecipe& recipe : sounds.all()) {
        audio.play(recipe.name, "effects");
    }
    // More plays than the group has channels: the oldest is cut, none is lost from the count.
    for (int again = 0; again < 6; ++again) {
        audio.play("pickup", "pickup");
    }
    audio.play("no such sound", "effects");
    // The 7 is six repeats of "pickup" plus the unknown name, which counts as a play although it
    // has no sound.
    EXPECT_EQ(audio.playCount(), static_cast<int>(sounds.all().size()) + 7);
    EXPECT_GT(Mix_Playing(-1), 0);
}

// The sounds are synthesised on a worker: closing before it has finished, or before the first
// play, leaves the mixer fit to open again.
TEST_F(SdlAudioTest, ClosingBeforeTheFirstPlayLeavesTheMixerFitToOpenAgain) {
    for (int round = 0; round < 3; ++round) {
        SdlAudio unused(sounds);
        EXPECT_TRUE(unused.hasDevice());
    }
    SdlAudio audio(sounds);
    audio.play("win", "effects");
    // Read straight after play(), so play() may not return before the sound has been made and
    // started.
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SdlAudioTest, GroupVolumeSetsEveryChannelOfTheGroup) {
    struct VolumeCase {
        float decibels;
        int channelVolume;
    };
    const VolumeCase cases[] = {{.decibels = -80.0f, .channelVolume = 0},
                                {.decibels = 0.0f, .channelVolume = 128},
                                {.decibels = -6.0206f, .channelVolume = 64},
                                {.decibels = -120.0f, .channelVolume = 0}};
    SdlAudio audio(sounds);
    // A group has no channels until its first play, so both groups are used once before their
    // volumes are read.
    audio.play("pickup", "pickup");
    audio.play("house", "effects");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decibels);
        audio.setGroupVolume("pickup", c.decibels);
        std::vector<int> pickup = audio.channelVolumes("pickup");
        ASSERT_EQ(pickup.size(), static_cast<size_t>(MixerGroups::kChannelsPerGroup));
        for (int volume : pickup) {
            EXPECT_EQ(volume, c.channelVolume);
        }
        // The other group must stay at full volume whatever "pickup" is set to.
        for (int volume : audio.channelVolumes("effects")) {
            EXPECT_EQ(volume, 128);
        }
    }
}

TEST_F(SdlAudioTest, VolumeSetBeforeAGroupIsUsedHoldsWhenItIs) {
    SdlAudio audio(sounds);
    audio.setGroupVolume("pickup", -80.0f);
    // No channels exist yet, so the volume has to be remembered and applied when the first play
    // creates them.
    EXPECT_TRUE(audio.channelVolumes("pickup").empty());
    audio.play("pickup", "pickup");
    for (int volume : audio.channelVolumes("pickup")) {
        EXPECT_EQ(volume, 0);
    }
    EXPECT_EQ(audio.channelVolumes("pickup").size(),
              static_cast<size_t>(MixerGroups::kChannelsPerGroup));
}

TEST_F(SdlAudioTest, MasterGroupIsTheMasterVolume) {
    SdlAudio audio(sounds);
    audio.setGroupVolume("", -80.0f);
    // Passing -1 asks for the master volume without changing it.
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    audio.play("win", "");
    for (int volume : audio.channelVolumes("")) {
        // The level sits in the master volume alone; channels of this group stay at 128, or it
        // would be applied twice.
        EXPECT_EQ(volume, 128);
    }
    audio.setGroupVolume("", 0.0f);
    EXPECT_EQ(Mix_MasterVolume(-1), 128);
}

TEST_F(SdlAudioTest, FallsBackToTheDummyDriverWhenTheDeviceIsMissing) {
    // Replaces the driver set in SetUp() with one SDL cannot find, which forces the fallback.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio(sounds);
    EXPECT_TRUE(audio.hasDevice());
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    audio.play("arrival", "effects");
    EXPECT_EQ(audio.playCount(), 1);
}

TEST_F(SdlAudioTest, AMissingSoundCardIsOneLineOfOursAndNoLibraryNoise) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    testing::internal::CaptureStderr();
    SdlAudio audio(sounds);
    const std::string said = testing::internal::GetCapturedStderr();
    // Silence with alsa still current means a real device opened, so there is no failure message
    // to check.
    if (said.empty() && std::string(SDL_GetCurrentAudioDriver()) == "alsa") {
        GTEST_SKIP() << "this machine has a sound card";
    }
    EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
    // One newline means one line in total, so output from the sound library would fail this too.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("driftwalk: no sound device"), std::string::npos) << said;
    EXPECT_NE(said.find("playing silently"), std::string::npos) << said;
    EXPECT_TRUE(audio.hasDevice()) << "the dummy driver still runs the mixer";
}

TEST_F(SdlAudioTest, ALoopPlaysUntilStoppedAndIsNotCountedAsAPlay) {
    SdlAudio audio(sounds);
    // The result is a mixer channel number, which is why Mix_Playing() accepts it; an unknown
    // sound gives -1 instead.
    const int loop = audio.startLoop("win", "music");
    ASSERT_GE(loop, 0);
    EXPECT_EQ(Mix_Playing(loop), 1);
    // "win" lasts 0.3 s, so after 400 ms a single play would have ended.
    SDL_Delay(400);  // longer than the sound itself
    EXPECT_EQ(Mix_Playing(loop), 1) << "it starts again by itself";
    EXPECT_EQ(audio.playCount(), 0);
    audio.stopLoop(loop);
    EXPECT_EQ(Mix_Playing(loop), 0);
    EXPECT_EQ(audio.startLoop("no such sound", "music"), -1);
}

}  // namespace
}  // namespace dw
