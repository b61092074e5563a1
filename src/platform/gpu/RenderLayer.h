// What a game adds to the renderer: a layer that draws the frame's surfaces of its own
// shaders at fixed moments of the frame, with the renderer's lighting and state.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gpu/RenderFrame.h"
#include "platform/math/Math.h"

namespace dw {

class ShaderProgram;

// What a layer may choose for the rest of the frame while it prepares.
struct FrameSetup {
    // The height the meshes' sky occlusion fades up from: whatever stands on the ground
    // darkens toward its foot.
    float groundHeight = 0.0f;
    // Whether the layer's surfaces cover every pixel of the view, edge to edge and without
    // pinholes: the window's colour is then left uncleared (invalidated) under them.
    bool coversView = false;
};

// One mesh that throws a shadow this frame: its model and its box in its own space, already
// grown by how far a walking mesh's limbs swing.
struct ShadowCaster {
    Mat4 model{1.0f};
    Vec3 boundsMin{0.0f};
    Vec3 boundsMax{0.0f};
};

// Where the sun's shadows come from this frame, for a layer that shades only where they fall.
struct ShadowCasters {
    // Toward where the sun shines, in world space (not normalised).
    Vec3 lightDirection{0.0f, -1.0f, 0.0f};
    // How far a shadow's edge reaches past its caster's outline in the shadow lookup (its
    // filter and normal bias), in world units across the sun's view.
    float filterReach = 0.0f;
    const std::vector<ShadowCaster>* casters = nullptr;
};

// The renderer's side of a layer's drawing: its lighting on a program, and the state it keeps.
class RenderPass {
public:
    virtual ~RenderPass() = default;
    // Uses the program and sets the uniforms that ShaderSources::lighting() declares, plus
    // uViewProjection, uLightMatrix and uNormalBias, as the meshes are lit this frame.
    virtual void applyLighting(ShaderProgram& program) = 0;
    // Binds a GL texture to a texture unit; units 0 and 1 are the renderer's (1 the shadow map).
    virtual void bindTexture(int unit, std::uint32_t texture) = 0;
    // Back-face culling, on for the meshes; a layer that turns it off turns it back on.
    virtual void setCulling(bool on) = 0;
    // Counts one draw call in the frame's stats.
    virtual void countDrawCall() = 0;
};

// Called by the renderer at fixed moments of each frame, in the order below. Made when the
// renderer is (a GL context is current), dropped with it.
class RenderLayer {
public:
    virtual ~RenderLayer() = default;
    // Before anything: pick this layer's surfaces out of `frame.surfaces`.
    virtual void prepare(const RenderFrame& frame, FrameSetup& setup) = 0;
    // After the sun's view is fitted: where the frame's shadows come from (no casters: none).
    virtual void receiveShadows(const ShadowCasters& /*casters*/) {}
    // Before the opaque meshes, into the cleared colour and depth.
    virtual void drawOpaque(const RenderFrame& /*frame*/, RenderPass& /*pass*/) {}
    // After the opaque meshes, before the see-through ones: the depth test spares what they
    // cover.
    virtual void drawAfterOpaque(const RenderFrame& /*frame*/, RenderPass& /*pass*/) {}
};

}  // namespace dw
