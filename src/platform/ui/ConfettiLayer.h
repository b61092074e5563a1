#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace dw {

// A burst of flat paper pieces thrown up over the interface when its object is shown, falling
// and fluttering in 2D over everything the object holds. The colours come from the scene; the
// pieces come from a fixed seed, so every showing (and every headless run) looks the same.
class ConfettiLayer : public Behaviour {
public:
    // The pieces take these colours in turn.
    Vec4 color1{1.0f, 0.3f, 0.3f, 1.0f};
    Vec4 color2{1.0f, 0.85f, 0.2f, 1.0f};
    Vec4 color3{0.3f, 0.8f, 1.0f, 1.0f};
    Vec4 color4{0.5f, 1.0f, 0.4f, 1.0f};
    std::int32_t count = 60;
    float lifetime = 1.6f;
    float speed = 1100.0f;    // reference pixels per second at launch
    float gravity = 1400.0f;  // reference pixels per second squared
    float size = 12.0f;       // reference pixels, the long side of a piece
    std::int32_t seed = 7;

    struct Piece {
        Vec2 position{0.0f};  // reference pixels from the centre of the object's rectangle
        Vec2 velocity{0.0f};
        float spin = 0.0f;  // flutter phase, radians
        float spinRate = 0.0f;
        std::int32_t color = 0;
    };

    void onCreate() override;
    void update() override;

    // Moves every piece on by `dt` seconds.
    void advance(float dt);
    const std::vector<Piece>& pieces() const { return pieces_; }
    float age() const { return age_; }
    bool over() const { return age_ >= lifetime; }
    // The colour of `piece`, faded over the last third of the burst.
    Vec4 colorOf(const Piece& piece) const;

private:
    std::vector<Piece> pieces_;
    float age_ = 0.0f;
};

}  // namespace dw
