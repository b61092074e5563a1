#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/gpu/RenderLayer.h"
#include "platform/math/Math.h"

namespace dw {

// The light the renderer shades every surface with: a directional sun plus an ambient sky
// above and light thrown back by the ground below.
struct Lighting {
    Vec3 sunColor{0.5f};
    Vec3 skyAmbient{0.5f};
    Vec3 groundAmbient{0.4f};
};

// Makes one layer; called once as the renderer is made, with its GL context current. May
// throw std::runtime_error (a shader that does not build, a texture that cannot be made).
using RenderLayerRecipe = std::function<std::unique_ptr<RenderLayer>()>;

// What a game chooses about how its world looks (RendererOptions::look): its light, and the
// layers that draw its surfaces, in the order they are called.
struct RenderLook {
    Lighting lighting;
    std::vector<RenderLayerRecipe> layers;
};

}  // namespace dw
