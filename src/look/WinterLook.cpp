#include "look/WinterLook.h"

#include <cstdint>

#include "look/GroundLook.h"
#include "look/SnowGroundLayer.h"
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
    look.layers.push_back(SnowGroundLayer::recipe(look.lighting, ground()));
    return look;
}

GroundLook WinterLook::ground() {
    // White snow with a cold tint in soft drifts; pressed tracks go a shaded blue.
    GroundLook ground;
    ground.noiseSize = kSnowNoiseSize;
    ground.noise = SnowNoise::build(kSnowNoiseSize, kSnowNoiseSeed);
    ground.lowColor = {0.88f, 0.91f, 0.97f};
    ground.highColor = {0.98f, 0.985f, 1.0f};
    ground.trackColor = {0.6f, 0.68f, 0.84f};
    ground.dentDepth = 5.0f;
    return ground;
}

}  // namespace dw
