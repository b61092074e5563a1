#pragma once

#include <array>
#include <vector>

#include "platform/gpu/MeshRegistry.h"
#include "platform/gpu/RenderFrame.h"

namespace dw {

// A frame like one of a busy level: snow ground, four houses, 44 stickmen, 100 path dots,
// markers, a burst of particles and an interface with ten texts.
class LevelFrame {
public:
    static constexpr int kStickmen = 44;
    static constexpr int kDots = 100;
    static constexpr int kTexts = 10;

    // `seconds` moves the walkers, so consecutive frames differ as in play; the game's meshes are
    // looked up in `meshes`.
    static RenderFrame build(const MeshRegistry& meshes, int width, int height, float seconds);
    // Two hundred footprint quads along the walkers' trails, in path-texture coordinates.
    static std::vector<std::array<Vec3, 4>> footprints();
};

}  // namespace dw
