#include "look/WinterLook.h"

#include <cstdint>

#include "look/SnowNoise.h"

namespace dw {

namespace {

constexpr int kSnowNoiseSize = 128;
constexpr uint32_t kSnowNoiseSeed = 7;

}  // namespace

RenderLook WinterLook::build() {
    RenderLook look;
    // A cold winter noon: a warm sun, blue sky light, and light thrown back up by the snow.
    look.lighting.sunColor = {0.4f, 0.35f, 0.26f};
    look.lighting.skyAmbient = {0.62f, 0.68f, 0.82f};
    look.lighting.groundAmbient = {0.46f, 0.48f, 0.56f};
    // White snow with a cold tint in soft drifts; pressed tracks go a shaded blue.
    look.ground.noiseSize = kSnowNoiseSize;
    look.ground.noise = SnowNoise::build(kSnowNoiseSize, kSnowNoiseSeed);
    look.ground.lowColor = {0.88f, 0.91f, 0.97f};
    look.ground.highColor = {0.98f, 0.985f, 1.0f};
    look.ground.trackColor = {0.6f, 0.68f, 0.84f};
    look.ground.dentDepth = 5.0f;
    return look;
}

}  // namespace dw
