#pragma once

#include <array>
#include <memory>
#include <optional>

#include "look/GroundLook.h"
#include "look/GroundShading.h"
#include "look/GroundTiles.h"
#include "platform/canvas/CoverageGrid.h"
#include "platform/gpu/RenderLayer.h"
#include "platform/gpu/RenderLook.h"
#include "platform/gpu/SampledTexture.h"
#include "platform/gpu/ShaderProgram.h"

namespace dw {

// The cell-shaded snow ground: of the frame's surfaces drawn with the snow ground's shader it
// draws one, after the opaque meshes, as a grid of cells each shaded no more than it needs
// (prints only where its path texture was pressed, shadows only where a caster's may fall).
// The ground shows path texel (u, v) at its plane's local point x = 0.5 - u, z = 0.5 - v.
// Made with a GL context current; throws std::runtime_error if a program does not build or
// the noise is not noiseSize x noiseSize texels.
class SnowGroundLayer final : public RenderLayer {
public:
    SnowGroundLayer(const Lighting& lighting, const GroundLook& ground);

    // The recipe the look hands the renderer.
    static RenderLayerRecipe recipe(const Lighting& lighting, const GroundLook& ground);

    void prepare(const RenderFrame& frame, FrameSetup& setup) override;
    void receiveShadows(const ShadowCasters& casters) override;
    void drawAfterOpaque(const RenderFrame& frame, RenderPass& pass) override;

    // The surface the last frame drew as the ground; none when it had none.
    const std::optional<SurfaceDraw>& ground() const { return ground_; }
    // Cells the last frame drew of each kind (GroundShading order).
    const std::array<int, kGroundShadings>& cells() const { return cells_; }

private:
    void prepareProgram(ShaderProgram& program, const RenderFrame& frame, RenderPass& pass);

    Lighting lighting_;
    GroundLook look_;
    std::array<std::unique_ptr<ShaderProgram>, kGroundShadings> programs_;
    GroundTiles tiles_;
    SampledTexture noise_;
    // A path texture with no prints, for untouched snow.
    SampledTexture cleanPath_;
    std::optional<SurfaceDraw> ground_;
    // Where on the ground this frame's shadows may fall; and a path coverage without prints.
    CoverageGrid shadowCells_;
    CoverageGrid noPrints_;
    std::array<int, kGroundShadings> cells_{};
};

}  // namespace dw
