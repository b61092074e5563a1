#include "platform/audio/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/audio/Decibels.h"
#include "platform/audio/SoundSynth.h"

namespace dw {

namespace {

constexpr int kFrequency = 44100;
// Every sound is synthesised mono and none is panned, so a stereo mix would only carry each
// sample twice (1.1 MB more of sounds kept in the device's format); SDL spreads the mono mix
// over the speakers.
constexpr int kChannels = 1;
constexpr int kBufferFrames = 1024;

bool tryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kBufferFrames) == 0) {
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

struct DeviceFormat {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
};

DeviceFormat openedFormat() {
    DeviceFormat device;
    Mix_QuerySpec(&device.frequency, &device.format, &device.channels);
    return device;
}

// Mono float samples to whatever the device was opened with.
std::vector<unsigned char> toDeviceFormat(const std::vector<float>& samples,
                                          const DeviceFormat& device) {
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, AUDIO_F32SYS, 1, device.frequency, device.format,
                          static_cast<Uint8>(device.channels), device.frequency) < 0) {
        return {};
    }
    size_t bytes = samples.size() * sizeof(float);
    convert.len = static_cast<int>(bytes);
    std::vector<unsigned char> buffer(bytes * static_cast<size_t>(convert.len_mult));
    std::memcpy(buffer.data(), samples.data(), bytes);
    convert.buf = buffer.data();
    if (convert.needed != 0 && SDL_ConvertAudio(&convert) != 0) {
        return {};
    }
    buffer.resize(static_cast<size_t>(convert.needed != 0 ? convert.len_cvt : convert.len));
    // The conversion's room to grow (twice what it keeps, from float to 16 bits) is given back.
    buffer.shrink_to_fit();
    return buffer;
}

// Touches nothing but the recipes and SDL's pure conversion, so it may run on any thread while
// the device stays open.
std::map<std::string, std::vector<unsigned char>> synthesise(
    const std::vector<SoundRecipe>& recipes, const DeviceFormat& device) {
    std::map<std::string, std::vector<unsigned char>> rendered;
    for (const SoundRecipe& recipe : recipes) {
        std::vector<unsigned char> pcm =
            toDeviceFormat(SoundSynth::render(recipe, device.frequency), device);
        if (!pcm.empty()) {
            rendered.emplace(recipe.name, std::move(pcm));
        }
    }
    return rendered;
}

}  // namespace

SdlAudio::SdlAudio(const SoundLibrary& sounds) {
    open_ = openDevice();
    if (!open_) {
        return;
    }
    const DeviceFormat device = openedFormat();
    synthesiseAside(
        [this, recipes = sounds.all(), device] { rendered_ = synthesise(recipes, device); });
}

SdlAudio::~SdlAudio() {
    if (synthesis_.joinable()) {
        synthesis_.join();
    }
    if (!open_) {
        return;
    }
    Mix_HaltChannel(-1);
    for (auto& [name, sound] : sounds_) {
        Mix_FreeChunk(sound.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::openDevice() {
    quietAlsa();
    if (tryOpen()) {
        return true;
    }
    const std::string reason = SDL_GetError();
    std::fprintf(stderr, "driftwalk: no sound device (%s); playing silently\n", reason.c_str());
    // No device (a server, a container): SDL's dummy driver still runs the mixer.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    return tryOpen();
}

void SdlAudio::awaitSounds() {
    if (synthesis_.joinable()) {
        synthesis_.join();
    }
    for (auto& [name, pcm] : rendered_) {
        Sound sound;
        sound.pcm = std::move(pcm);
        // The chunk points into our buffer; it stays put because the map never moves it.
        sound.chunk = Mix_QuickLoad_RAW(sound.pcm.data(), static_cast<Uint32>(sound.pcm.size()));
        if (sound.chunk != nullptr) {
            sounds_.emplace(name, std::move(sound));
        }
    }
    rendered_.clear();
}

int SdlAudio::channelFor(const std::string& group) {
    bool isNew = false;
    MixerGroups::Range range = groups_.channelsOf(group, &isNew);
    if (isNew) {
        Mix_AllocateChannels(groups_.channelCount());
        Mix_GroupChannels(range.first, range.last, range.tag);
        // The master group's volume is the mixer's master volume, not its channels'.
        auto volume = volumes_.find(group);
        int level = group.empty() || volume == volumes_.end()
                        ? MIX_MAX_VOLUME
                        : Decibels::toMixerVolume(volume->second);
        for (int channel = range.first; channel <= range.last; ++channel) {
            Mix_Volume(channel, level);
        }
    }
    int channel = Mix_GroupAvailable(range.tag);
    if (channel == -1) {
        channel = Mix_GroupOldest(range.tag);
        Mix_HaltChannel(channel);
    }
    return channel;
}

void SdlAudio::play(const std::string& sound, const std::string& group) {
    ++plays_;
    if (!open_) {
        return;
    }
    awaitSounds();
    auto found = sounds_.find(sound);
    if (found == sounds_.end()) {
        return;
    }
    int channel = channelFor(group);
    if (channel >= 0) {
        Mix_PlayChannel(channel, found->second.chunk, 0);
    }
}

int SdlAudio::startLoop(const std::string& sound, const std::string& group) {
    if (!open_) {
        return -1;
    }
    awaitSounds();
    auto found = sounds_.find(sound);
    if (found == sounds_.end()) {
        return -1;
    }
    const int channel = channelFor(group);
    if (channel < 0) {
        return -1;
    }
    return Mix_PlayChannel(channel, found->second.chunk, -1);
}

void SdlAudio::stopLoop(int handle) {
    if (open_ && handle >= 0) {
        Mix_HaltChannel(handle);
    }
}

void SdlAudio::setGroupVolume(const std::string& group, float decibels) {
    volumes_[group] = decibels;
    if (!open_) {
        return;
    }
    int level = Decibels::toMixerVolume(decibels);
    if (group.empty()) {
        Mix_MasterVolume(level);
        return;
    }
    // SDL_mixer 2.6 has no group volume: the group's channels carry it.
    if (const MixerGroups::Range* range = groups_.find(group)) {
        for (int channel = range->first; channel <= range->last; ++channel) {
            Mix_Volume(channel, level);
        }
    }
}

std::vector<int> SdlAudio::channelVolumes(const std::string& group) const {
    std::vector<int> levels;
    const MixerGroups::Range* range = groups_.find(group);
    if (!open_ || range == nullptr) {
        return levels;
    }
    for (int channel = range->first; channel <= range->last; ++channel) {
        levels.push_back(Mix_Volume(channel, -1));
    }
    return levels;
}

}  // namespace dw
