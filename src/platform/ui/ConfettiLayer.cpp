#include "platform/ui/ConfettiLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Random.h"
#include "platform/scene/World.h"

namespace dw {

namespace {

constexpr float kPi = 3.14159265f;
// Paper meets the air: fast pieces slow down, so they drift rather than drop.
constexpr float kDrag = 1.8f;

}  // namespace

void ConfettiLayer::onCreate() {
    // Its own source, so the burst neither takes from nor shifts the game's random numbers.
    Random random(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
    pieces_.clear();
    pieces_.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (std::int32_t i = 0; i < count; ++i) {
        // Thrown upwards in a wide fan from the middle, some harder than others.
        const float angle = -kPi * 0.5f + random.range(-0.7f, 0.7f) * kPi * 0.5f;
        const float launch = speed * random.range(0.45f, 1.0f);
        Piece piece;
        piece.position = {random.range(-0.3f, 0.3f) * size * 8.0f, 0.0f};
        piece.velocity = {std::cos(angle) * launch, std::sin(angle) * launch};
        piece.spin = random.range(0.0f, 2.0f * kPi);
        piece.spinRate = random.range(6.0f, 14.0f);
        piece.color = i % 4;
        pieces_.push_back(piece);
    }
    age_ = 0.0f;
}

void ConfettiLayer::update() {
    advance(world().deltaTime());
}

void ConfettiLayer::advance(float dt) {
    if (over()) {
        return;
    }
    age_ += dt;
    const float keep = std::exp(-kDrag * dt);
    for (Piece& piece : pieces_) {
        piece.velocity.y += gravity * dt;
        piece.velocity *= keep;
        piece.position += piece.velocity * dt;
        piece.spin += piece.spinRate * dt;
    }
}

Vec4 ConfettiLayer::colorOf(const Piece& piece) const {
    const Vec4* colors[] = {&color1, &color2, &color3, &color4};
    Vec4 color = *colors[piece.color % 4];
    const float left = lifetime > 0.0f ? 1.0f - age_ / lifetime : 0.0f;
    color.a *= std::clamp(left * 3.0f, 0.0f, 1.0f);
    return color;
}

}  // namespace dw
