#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <SDL.h>

#include "platform/input/InputState.h"

namespace dw {

// The window's events as the game's one pointer and its keys. Mouse and the first finger both
// drive the pointer; the mouse events SDL makes up from touches are dropped, so a touch counts
// once.
class SdlInput : public InputSource {
public:
    // `windowSize` turns the fingers' 0..1 coordinates into pixels.
    void handle(const SDL_Event& event, Vec2 windowSize);
    void poll(InputState& state) override;

    // The game's key for an SDL key; none for a key the game does not use.
    static std::optional<Key> keyOf(SDL_Keycode code);
    // The other way round.
    static SDL_Keycode keyCode(Key key);

private:
    struct Change {
        enum class Kind { Press, Move, Release, KeyDown, KeyUp } kind;
        Vec2 position{0.0f};
        Key key = Key::A;
    };

    std::vector<Change> changes_;
    std::int64_t finger_ = -1;
};

}  // namespace dw
