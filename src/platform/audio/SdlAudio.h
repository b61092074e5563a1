#pragma once

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/MixerGroups.h"
#include "platform/audio/SoundLibrary.h"

struct Mix_Chunk;

namespace dw {

// Sounds through SDL_mixer, synthesised from the library's recipes when the device opens (later
// additions to the library are not heard). The synthesis runs on a worker thread so the rest of
// start-up goes on meanwhile (in the browser, which has no threads, at once); the first play
// waits for it if it has not finished. With no sound
// device it says so in one line (and keeps the sound libraries' own complaints off the
// terminal), then runs on SDL's dummy driver, or on nothing if even that fails, still counting
// every play.
class SdlAudio : public AudioBackend {
public:
    explicit SdlAudio(const SoundLibrary& sounds);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Unknown sounds are counted but make no noise.
    void play(const std::string& sound, const std::string& group) override;
    // The group "" is the master volume; -80 dB and below is silence.
    void setGroupVolume(const std::string& group, float decibels) override;
    int playCount() const override { return plays_; }
    // The handle is the loop's channel; -1 when nothing could play.
    int startLoop(const std::string& sound, const std::string& group) override;
    void stopLoop(int handle) override;

    bool hasDevice() const { return open_; }
    // SDL_mixer volume (0..128) of each channel of the group; empty before its first use.
    std::vector<int> channelVolumes(const std::string& group) const;

private:
    struct Sound {
        std::vector<unsigned char> pcm;
        Mix_Chunk* chunk = nullptr;
    };

    bool openDevice();
    // What the desktop and the browser do differently, each defined in its twin file
    // (SdlAudioDesktop.cpp, SdlAudioWeb.cpp). The first keeps ALSA's own lines about a
    // missing card off the terminal; the second runs `work` on the synthesis thread, or at
    // once where there are no threads.
    static void quietAlsa();
    void synthesiseAside(std::function<void()> work);
    // Waits for the synthesis and hands its sounds to the mixer; at once after the first call.
    void awaitSounds();
    int channelFor(const std::string& group);

    bool open_ = false;
    int plays_ = 0;
    MixerGroups groups_;
    std::map<std::string, float> volumes_;
    std::map<std::string, Sound> sounds_;
    // Each sound in the device's format, from the synthesis until the mixer takes them.
    std::map<std::string, std::vector<unsigned char>> rendered_;
    std::thread synthesis_;
};

}  // namespace dw
