#include "look/SnowGroundLayer.h"

#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_inverse.hpp>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "look/GroundShaders.h"
#include "snow/SnowShaders.h"

namespace dw {

namespace {

constexpr int kPathUnit = 2;
constexpr int kNoiseUnit = 3;
// The dents are shaded for a path texture of this many texels a side.
constexpr int kPathTexels = 256;
constexpr std::uint8_t kUntouched[4] = {0, 0, 0, 0};
// How many times the noise is magnified to be read without filtering.
constexpr int kMagnified = 4;

const GroundLook& checkedNoise(const GroundLook& ground) {
    const auto size = static_cast<size_t>(std::max(ground.noiseSize, 0));
    if (size == 0 || ground.noise.size() != size * size) {
        throw std::runtime_error("the ground noise must be noiseSize x noiseSize texels");
    }
    return ground;
}

// The noise magnified kMagnified times, each texel holding what a linear filter would read at
// its centre, in every channel. The ground's programs then read their nearest texel, within
// half a small texel of where the filter would have read: a fraction of one level of colour
// apart, and on a software renderer the plain snow's program (most of the screen) is about a
// quarter cheaper (measured at phone resolution on two threads). Four 8-bit channels: the
// software renderer reads them on a faster path than one.
std::vector<std::uint8_t> magnifiedNoise(const GroundLook& ground) {
    const int size = ground.noiseSize;
    const int large = size * kMagnified;
    auto at = [&](int column, int row) {
        const int x = (column % size + size) % size;
        const int y = (row % size + size) % size;
        return static_cast<float>(ground.noise[static_cast<size_t>(y * size + x)]);
    };
    std::vector<std::uint8_t> texels;
    texels.reserve(static_cast<size_t>(large) * static_cast<size_t>(large) * 4);
    for (int row = 0; row < large; ++row) {
        // Where the small texel's centre falls in the noise's texels, as the filter finds its
        // four neighbours.
        const float y = (static_cast<float>(row) + 0.5f) / kMagnified - 0.5f;
        const int top = static_cast<int>(std::floor(y));
        const float down = y - static_cast<float>(top);
        for (int column = 0; column < large; ++column) {
            const float x = (static_cast<float>(column) + 0.5f) / kMagnified - 0.5f;
            const int left = static_cast<int>(std::floor(x));
            const float across = x - static_cast<float>(left);
            const float upper = std::lerp(at(left, top), at(left + 1, top), across);
            const float lower = std::lerp(at(left, top + 1), at(left + 1, top + 1), across);
            const auto value =
                static_cast<std::uint8_t>(std::lround(std::lerp(upper, lower, down)));
            texels.insert(texels.end(), {value, value, value, 255});
        }
    }
    return texels;
}

bool isSnowGround(const SurfaceDraw& surface) {
    return surface.shader && std::string_view{surface.shader->name} == SnowShaders::kSnowGround;
}

// Whether the ground fills the whole view, near to far: each corner of the screen looks onto
// it, and as the ground is a flat rectangle so does every pixel between them. Its cells meet
// edge to edge (GroundTiles), so no pixel inside it is left undrawn.
bool fillsView(const Mat4& model, const RenderFrame& frame) {
    // A little inside the edges, so that rounding cannot leave a pixel uncovered.
    constexpr float kInside = 0.5f - 1e-3f;
    const Mat4 toPlane = glm::inverse(model) * glm::inverse(frame.projection * frame.view);
    for (const Vec2 corner :
         {Vec2{-1.0f, -1.0f}, Vec2{1.0f, -1.0f}, Vec2{1.0f, 1.0f}, Vec2{-1.0f, 1.0f}}) {
        const Vec4 nearPoint = toPlane * Vec4{corner, -1.0f, 1.0f};
        const Vec4 farPoint = toPlane * Vec4{corner, 1.0f, 1.0f};
        const Vec3 from = Vec3{nearPoint} / nearPoint.w;
        const Vec3 to = Vec3{farPoint} / farPoint.w;
        if (!(from.y * to.y <= 0.0f) || !(std::abs(from.y - to.y) > 1e-12f)) {
            return false;
        }
        const Vec3 hit = from + (to - from) * (from.y / (from.y - to.y));
        if (!(std::abs(hit.x) < kInside && std::abs(hit.z) < kInside)) {
            return false;
        }
    }
    return true;
}

}  // namespace

SnowGroundLayer::SnowGroundLayer(const Lighting& lighting, const GroundLook& ground)
    : lighting_(lighting),
      look_(checkedNoise(ground)),
      // No mipmaps: at ten world units a repeat the noise was magnified on any screen a phone
      // has, so the levels below were never read, and with one level and one filter a
      // software renderer skips the level-of-detail work on every ground pixel (about a tenth
      // of a frame). Magnified once more it is read unfiltered (magnifiedNoise).
      noise_(ground.noiseSize * kMagnified, ground.noiseSize * kMagnified, ColorFormat::Rgba8,
             magnifiedNoise(ground).data(), TextureWrap::Repeat, TextureFilter::Nearest),
      cleanPath_(1, 1, ColorFormat::Rgba8, kUntouched) {
    const char* const names[kGroundShadings] = {"plain ground", "shaded ground",
                                                "pressed ground in sun", "pressed ground"};
    for (int kind = 0; kind < kGroundShadings; ++kind) {
        const auto shading = static_cast<GroundShading>(kind);
        programs_[static_cast<size_t>(kind)] = std::make_unique<ShaderProgram>(
            names[kind], GroundShaders::vertex(shading), GroundShaders::fragment(shading));
    }
}

RenderLayerRecipe SnowGroundLayer::recipe(const Lighting& lighting, const GroundLook& ground) {
    return [lighting, ground] { return std::make_unique<SnowGroundLayer>(lighting, ground); };
}

void SnowGroundLayer::prepare(const RenderFrame& frame, FrameSetup& setup) {
    ground_.reset();
    cells_.fill(0);
    for (const SurfaceDraw& surface : frame.surfaces) {
        // One ground is drawn: of several, one that shows prints goes before a plain one.
        if (isSnowGround(surface) &&
            (!ground_ || (ground_->texture == 0 && surface.texture != 0))) {
            ground_ = surface;
        }
    }
    if (ground_) {
        setup.groundHeight = ground_->model[3].y;
        setup.coversView = fillsView(ground_->model, frame);
    }
}

// Where on the ground a shadow may fall: each caster's box cast along the sun onto the
// ground's plane, grown by what the shadow lookup's filtering and normal bias reach.
void SnowGroundLayer::receiveShadows(const ShadowCasters& casters) {
    shadowCells_.clear();
    if (!ground_ || !casters.casters || casters.casters->empty()) {
        return;
    }
    const Mat4& ground = ground_->model;
    const Vec3 sun = glm::normalize(casters.lightDirection);
    const Vec3 up = glm::normalize(glm::inverseTranspose(glm::mat3(ground)) * kWorldUp);
    const float facing = std::abs(glm::dot(up, sun));
    const Mat4 toPlane = glm::inverse(ground);
    const Vec3 along = glm::mat3(toPlane) * sun;
    if (!(facing > 0.05f) || !(std::abs(along.y) > 1e-12f)) {
        // A sun grazing the ground throws shadows too long to bound.
        shadowCells_.markAll();
        return;
    }
    const float reach = casters.filterReach / facing;
    const Vec2 grow{reach / glm::length(Vec3{ground[0]}), reach / glm::length(Vec3{ground[2]})};
    for (const ShadowCaster& caster : *casters.casters) {
        const Mat4 toGround = toPlane * caster.model;
        Vec2 low{0.0f};
        Vec2 high{0.0f};
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local{(corner & 1) ? caster.boundsMax.x : caster.boundsMin.x,
                             (corner & 2) ? caster.boundsMax.y : caster.boundsMin.y,
                             (corner & 4) ? caster.boundsMax.z : caster.boundsMin.z};
            const Vec3 point{toGround * Vec4{local, 1.0f}};
            const Vec2 hit = Vec2{point.x, point.z} - Vec2{along.x, along.z} * (point.y / along.y);
            low = corner == 0 ? hit : glm::min(low, hit);
            high = corner == 0 ? hit : glm::max(high, hit);
        }
        // The plane's local x and z run against the cells' u and v.
        shadowCells_.mark(Vec2{0.5f} - high - grow, Vec2{0.5f} - low + grow);
    }
}

void SnowGroundLayer::prepareProgram(ShaderProgram& program, const RenderFrame& frame,
                                     RenderPass& pass) {
    pass.applyLighting(program);
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(ground_->model));
    const Vec3 up = glm::normalize(normalMatrix * kWorldUp);
    // The light of flat snow, as the shaders' lightSurface works it out for one facing.
    const float facing = glm::dot(up, -glm::normalize(frame.lightDirection));
    const Vec3 ambient =
        glm::mix(lighting_.groundAmbient, lighting_.skyAmbient, up.y * 0.5f + 0.5f);
    const Vec3 sun = lighting_.sunColor * glm::smoothstep(-0.15f, 0.75f, facing);
    // A shadow leaves a fifth of the sun (the lighting's mix toward the shadow by 0.8).
    const Vec3 hidden = sun * 0.8f;
    const Vec3 range = look_.highColor - look_.lowColor;
    program.set("uLitLow", look_.lowColor * (ambient + sun));
    program.set("uLitRange", range * (ambient + sun));
    program.set("uSunLow", look_.lowColor * hidden);
    program.set("uSunRange", range * hidden);
    program.set("uRimLight", lighting_.skyAmbient * 0.12f);
    program.set("uGroundModel", ground_->model);
    program.set("uGroundUp", up);
    program.set("uGroundNormalMatrix", normalMatrix);
    program.set("uPathTexture", kPathUnit);
    program.set("uGroundNoise", kNoiseUnit);
    program.set("uPathTexel", 1.0f / static_cast<float>(kPathTexels));
    program.set("uDentDepth", look_.dentDepth);
    program.set("uGroundLow", look_.lowColor);
    program.set("uGroundHigh", look_.highColor);
    program.set("uTrackColor", look_.trackColor);
}

// After the opaque meshes, so the depth test spares the snow they stand on.
void SnowGroundLayer::drawAfterOpaque(const RenderFrame& frame, RenderPass& pass) {
    if (!ground_) {
        return;
    }
    // Untouched snow has no prints anywhere, whatever its texture was last told.
    const CoverageGrid* prints = ground_->texture == 0 ? &noPrints_ : ground_->coverage;
    tiles_.sort(prints, shadowCells_, frame.projection * frame.view * ground_->model);
    pass.bindTexture(kPathUnit, ground_->texture != 0 ? ground_->texture : cleanPath_.id());
    pass.bindTexture(kNoiseUnit, noise_.id());
    pass.setCulling(false);
    for (int kind = 0; kind < kGroundShadings; ++kind) {
        const auto shading = static_cast<GroundShading>(kind);
        cells_[static_cast<size_t>(kind)] = tiles_.cells(shading);
        // The skirt past the plane's edges is plain snow, drawn with the plain cells.
        const int skirt = shading == GroundShading::Plain ? tiles_.skirtCells() : 0;
        if (tiles_.cells(shading) == 0 && skirt == 0) {
            continue;
        }
        prepareProgram(*programs_[static_cast<size_t>(kind)], frame, pass);
        if (tiles_.cells(shading) > 0) {
            tiles_.draw(shading);
            pass.countDrawCall();
        }
        if (skirt > 0) {
            tiles_.drawSkirt();
            pass.countDrawCall();
        }
    }
    pass.setCulling(true);
}

}  // namespace dw
