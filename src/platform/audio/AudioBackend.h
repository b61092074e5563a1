#pragma once

#include <string>

namespace dw {

// Where sounds actually go: a device through SDL_mixer, or nowhere (counting plays).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // `sound` is a name of the game's SoundLibrary; `group` the mixer group it is routed to
    // ("" for the master group).
    virtual void play(const std::string& sound, const std::string& group) = 0;
    // Starts `sound` over and over until `stopLoop` with the handle returned (music). Loops are
    // not counted as plays.
    virtual int startLoop(const std::string& sound, const std::string& group) = 0;
    virtual void stopLoop(int handle) = 0;
    virtual void setGroupVolume(const std::string& group, float decibels) = 0;
    virtual int playCount() const = 0;
};

}  // namespace dw
