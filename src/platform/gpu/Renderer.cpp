#include "platform/gpu/Renderer.h"

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "platform/gpu/GroundTiles.h"
#include "platform/gpu/MeshLibrary.h"
#include "platform/gpu/ParticleBatch.h"
#include "platform/gpu/PathTexture.h"
#include "platform/gpu/ShaderProgram.h"
#include "platform/gpu/ShaderSources.h"
#include "platform/gpu/ShadowFit.h"
#include "platform/gpu/ShadowMap.h"
#include "platform/gpu/TextRenderer.h"
#include "platform/gpu/UiPainter.h"

namespace dw {

namespace {

constexpr GLenum kShadowUnit = GL_TEXTURE1;
constexpr GLenum kPathUnit = GL_TEXTURE2;
constexpr GLenum kNoiseUnit = GL_TEXTURE3;
// The dents are shaded for a path texture of this many texels a side.
constexpr int kPathTexels = 256;

bool mirrored(const Mat4& model) {
    return glm::determinant(glm::mat3(model)) < 0.0f;
}

bool transparent(const MeshDraw& draw) {
    return draw.color.a < 0.999f;
}

MeshInstance instanceOf(const MeshDraw& draw) {
    return {draw.model, draw.color,
            Vec4{draw.walkPhase, draw.walkAmount, draw.receiveShadow ? 1.0f : 0.0f, 0.0f}};
}

GLuint makeGroundNoise(const GroundLook& ground) {
    const auto size = static_cast<size_t>(std::max(ground.noiseSize, 0));
    if (size == 0 || ground.noise.size() != size * size) {
        throw std::runtime_error("the ground noise must be noiseSize x noiseSize texels");
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, ground.noiseSize, ground.noiseSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, ground.noise.data());
    // No mipmaps: at ten world units a repeat the noise is magnified on any screen a phone
    // has, so the levels below were never read, and with one level and one filter a software
    // renderer skips the level-of-detail work on every ground pixel (about a tenth of a frame).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

void setWalkCycle(ShaderProgram& program, const WalkRig& rig) {
    program.use();
    program.setArray("uBonePivot", rig.pivots.data(), 4);
    program.setArray("uBoneSwing", rig.swings.data(), 4);
}

}  // namespace

Renderer::Renderer(const RendererOptions& options, const MeshRegistry& meshes) : options_(options) {
    glGenBuffers(1, &instanceBuffer_);
    meshes_ = std::make_unique<MeshLibrary>(meshes, instanceBuffer_);
    groups_.resize(meshes_->size() * 2);
    sceneProgram_ = std::make_unique<ShaderProgram>("scene", ShaderSources::sceneVertex(),
                                                    ShaderSources::sceneFragment());
    const char* const groundNames[kGroundShadings] = {"plain ground", "shaded ground",
                                                      "pressed ground"};
    for (int kind = 0; kind < kGroundShadings; ++kind) {
        const auto shading = static_cast<GroundShading>(kind);
        groundPrograms_[static_cast<size_t>(kind)] =
            std::make_unique<ShaderProgram>(groundNames[kind], ShaderSources::groundVertex(shading),
                                            ShaderSources::groundFragment(shading));
    }
    groundTiles_ = std::make_unique<GroundTiles>();
    walkRig_ = meshes.walkRig();
    shadowProgram_ = std::make_unique<ShaderProgram>("shadow", ShaderSources::shadowVertex(),
                                                     ShaderSources::shadowFragment());
    setWalkCycle(*sceneProgram_, meshes.walkRig());
    setWalkCycle(*shadowProgram_, meshes.walkRig());
    shadowMap_ = std::make_unique<ShadowMap>(options.shadowMapSize);
    const std::uint8_t untouched[4] = {0, 0, 0, 0};
    cleanPath_ = makeSampledTexture(1, 1, ColorFormat::Rgba8, untouched);
    particles_ = std::make_unique<ParticleBatch>();
    ui_ = std::make_unique<UiPainter>();
    text_ = std::make_unique<TextRenderer>(options.fontFamily);
    groundNoise_ = makeGroundNoise(options.look.ground);
}

Renderer::~Renderer() {
    glDeleteTextures(1, &groundNoise_);
    glDeleteTextures(1, &cleanPath_);
    glDeleteBuffers(1, &instanceBuffer_);
}

Vec2 Renderer::measureText(const UiText& text) {
    return text_->measure(text);
}

void Renderer::collectInstances(const RenderFrame& frame) {
    instances_.clear();
    opaque_.clear();
    transparent_.clear();
    for (std::vector<size_t>& group : groups_) {
        group.clear();
    }
    seeThrough_.clear();
    for (size_t index = 0; index < frame.meshes.size(); ++index) {
        const MeshDraw& draw = frame.meshes[index];
        if (transparent(draw)) {
            seeThrough_.push_back(index);
            continue;
        }
        const MeshId mesh = draw.mesh < meshes_->size() ? draw.mesh : kBoxMesh;
        groups_[static_cast<size_t>(mesh) * 2 + (mirrored(draw.model) ? 1 : 0)].push_back(index);
    }
    for (size_t group = 0; group < groups_.size(); ++group) {
        if (groups_[group].empty()) {
            continue;
        }
        opaque_.push_back({static_cast<MeshId>(group / 2), group % 2 == 1, instances_.size(),
                           groups_[group].size()});
        for (size_t index : groups_[group]) {
            instances_.push_back(instanceOf(frame.meshes[index]));
        }
    }
    collectTransparent(frame, seeThrough_);
}

// See-through meshes blend over what lies behind them, so they go far to near, one at a time.
void Renderer::collectTransparent(const RenderFrame& frame, std::vector<size_t>& order) {
    auto distance = [&](size_t index) {
        Vec3 centre{frame.meshes[index].model[3]};
        return glm::dot(centre - frame.cameraPosition, centre - frame.cameraPosition);
    };
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return distance(a) > distance(b); });
    for (size_t index : order) {
        const MeshDraw& draw = frame.meshes[index];
        const MeshId mesh = draw.mesh < meshes_->size() ? draw.mesh : kBoxMesh;
        transparent_.push_back({mesh, mirrored(draw.model), instances_.size(), 1});
        instances_.push_back(instanceOf(draw));
    }
}

void Renderer::uploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
                 instances_.data(), GL_STREAM_DRAW);
}

Mat4 Renderer::fitShadow(const RenderFrame& frame) {
    ShadowFit fit(frame.lightDirection);
    for (const MeshDraw& draw : frame.meshes) {
        if (!meshes_->castsShadow(draw.mesh)) {
            continue;
        }
        const GpuMesh& mesh = meshes_->mesh(draw.mesh);
        fit.include(draw.model, mesh.boundsMin(), mesh.boundsMax());
    }
    if (fit.empty()) {
        normalBias_ = 0.0f;
        shadowCells_.clear();
        return Mat4{1.0f};
    }
    const float texel = fit.extent() / static_cast<float>(shadowMap_->size());
    // Pushing receivers out along their normal by about a texel keeps them off their own depth.
    normalBias_ = 1.5f * texel;
    markShadows(frame, texel);
    return fit.viewProjection(shadowMap_->size());
}

// How far a walking mesh's limbs may reach beyond its resting box at walk amount 1: each
// swings about its hinge by at most its largest angle, and the whole body bobs a little.
float Renderer::swingReach(Vec3 boundsMin, Vec3 boundsMax) const {
    float reach = 0.0f;
    for (size_t bone = 0; bone < walkRig_.pivots.size(); ++bone) {
        const Vec3 pivot = walkRig_.pivots[bone];
        const Vec3 farthest = glm::max(glm::abs(boundsMin - pivot), glm::abs(boundsMax - pivot));
        reach = std::max(reach, std::abs(walkRig_.swings[bone]) * glm::length(farthest));
    }
    return reach + 0.035f;
}

// Where on the ground a shadow may fall: each caster's box cast along the sun onto the
// ground's plane, grown by what the shadow lookup's filtering and normal bias reach.
void Renderer::markShadows(const RenderFrame& frame, float texel) {
    shadowCells_.clear();
    if (!frame.hasSnowGround) {
        return;
    }
    const Mat4& ground = frame.snowGroundModel;
    const Vec3 sun = glm::normalize(frame.lightDirection);
    const Vec3 up = glm::normalize(glm::inverseTranspose(glm::mat3(ground)) * kWorldUp);
    const float facing = std::abs(glm::dot(up, sun));
    const Mat4 toPlane = glm::inverse(ground);
    const Vec3 along = glm::mat3(toPlane) * sun;
    if (!(facing > 0.05f) || !(std::abs(along.y) > 1e-12f)) {
        // A sun grazing the ground throws shadows too long to bound.
        shadowCells_.markAll();
        return;
    }
    const float reach = 4.0f * texel / facing;
    const Vec2 grow{reach / glm::length(Vec3{ground[0]}), reach / glm::length(Vec3{ground[2]})};
    for (const MeshDraw& draw : frame.meshes) {
        if (!meshes_->castsShadow(draw.mesh)) {
            continue;
        }
        const GpuMesh& mesh = meshes_->mesh(draw.mesh);
        Vec3 boundsMin = mesh.boundsMin();
        Vec3 boundsMax = mesh.boundsMax();
        if (draw.walkAmount != 0.0f) {
            const float swing = std::abs(draw.walkAmount) * swingReach(boundsMin, boundsMax);
            boundsMin -= Vec3{swing};
            boundsMax += Vec3{swing};
        }
        const Mat4 toGround = toPlane * draw.model;
        Vec2 low{0.0f};
        Vec2 high{0.0f};
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local{(corner & 1) ? boundsMax.x : boundsMin.x,
                             (corner & 2) ? boundsMax.y : boundsMin.y,
                             (corner & 4) ? boundsMax.z : boundsMin.z};
            const Vec3 point{toGround * Vec4{local, 1.0f}};
            const Vec2 hit = Vec2{point.x, point.z} - Vec2{along.x, along.z} * (point.y / along.y);
            low = corner == 0 ? hit : glm::min(low, hit);
            high = corner == 0 ? hit : glm::max(high, hit);
        }
        // The plane's local x and z run against the cells' u and v.
        shadowCells_.mark(Vec2{0.5f} - high - grow, Vec2{0.5f} - low + grow);
    }
}

void Renderer::drawBatches(const std::vector<Batch>& batches, Detail detail) {
    for (const Batch& batch : batches) {
        glFrontFace(batch.mirrored ? GL_CW : GL_CCW);
        meshes_->mesh(batch.mesh, detail).draw(batch.first, batch.count);
        ++stats_.drawCalls;
    }
    glFrontFace(GL_CCW);
}

void Renderer::drawShadowBatches(const std::vector<Batch>& batches) {
    for (const Batch& batch : batches) {
        if (meshes_->castsShadow(batch.mesh)) {
            meshes_->mesh(batch.mesh, Detail::Shadow).draw(batch.first, batch.count);
            ++stats_.drawCalls;
        }
    }
}

void Renderer::drawShadows(const Mat4& lightViewProjection) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    shadowMap_->begin();
    // Thin things (discs, planes) must cast from either side.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    shadowProgram_->use();
    shadowProgram_->set("uLightViewProjection", lightViewProjection);
    drawShadowBatches(opaque_);
    drawShadowBatches(transparent_);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// While the player draws a trail nothing moves, and the depth map of the sun would come out
// the same: on a software renderer its clear and draw are a tenth of the frame.
bool Renderer::shadowsChanged(const RenderFrame& frame, const Mat4& lightViewProjection) {
    nextShadowKey_.clear();
    const float* fit = glm::value_ptr(lightViewProjection);
    nextShadowKey_.insert(nextShadowKey_.end(), fit, fit + 16);
    for (const MeshDraw& draw : frame.meshes) {
        // As the batches draw it: an unknown mesh is drawn as a box.
        const MeshId drawn = draw.mesh < meshes_->size() ? draw.mesh : kBoxMesh;
        if (!meshes_->castsShadow(drawn)) {
            continue;
        }
        const float* model = glm::value_ptr(draw.model);
        nextShadowKey_.push_back(static_cast<float>(drawn));
        nextShadowKey_.insert(nextShadowKey_.end(), model, model + 16);
        nextShadowKey_.push_back(draw.walkPhase);
        nextShadowKey_.push_back(draw.walkAmount);
    }
    // A value that is not a number never equals itself, so it always draws again.
    if (shadowMapDrawn_ && nextShadowKey_ == shadowKey_) {
        return false;
    }
    std::swap(shadowKey_, nextShadowKey_);
    shadowMapDrawn_ = true;
    return true;
}

void Renderer::prepareLighting(ShaderProgram& program, const RenderFrame& frame) {
    program.use();
    program.set("uViewProjection", frame.projection * frame.view);
    program.set("uLightMatrix", lightMatrix_);
    program.set("uNormalBias", normalBias_);
    program.set("uLightDirection", -glm::normalize(frame.lightDirection));
    const Lighting& lighting = options_.look.lighting;
    program.set("uSunColor", lighting.sunColor);
    program.set("uSkyAmbient", lighting.skyAmbient);
    program.set("uGroundAmbient", lighting.groundAmbient);
    program.set("uCameraPosition", frame.cameraPosition);
    program.set("uShadowMap", 1);
    program.set("uShadowTexel", Vec2{1.0f / static_cast<float>(shadowMap_->size())});
}

void Renderer::drawMeshes(const RenderFrame& frame, const std::vector<Batch>& batches) {
    if (batches.empty()) {
        return;
    }
    prepareLighting(*sceneProgram_, frame);
    float groundHeight = frame.hasSnowGround ? frame.snowGroundModel[3].y : 0.0f;
    sceneProgram_->set("uGroundHeight", groundHeight);
    drawBatches(batches, Detail::Full);
}

void Renderer::prepareGround(ShaderProgram& program, const RenderFrame& frame) {
    prepareLighting(program, frame);
    const GroundLook& ground = options_.look.ground;
    const Lighting& lighting = options_.look.lighting;
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(frame.snowGroundModel));
    const Vec3 up = glm::normalize(normalMatrix * kWorldUp);
    // The light of flat snow, as the shaders' lightSurface works it out for one facing.
    const float facing = glm::dot(up, -glm::normalize(frame.lightDirection));
    program.set("uFlatAmbient",
                glm::mix(lighting.groundAmbient, lighting.skyAmbient, up.y * 0.5f + 0.5f));
    program.set("uFlatSun", lighting.sunColor * glm::smoothstep(-0.15f, 0.75f, facing));
    program.set("uGroundModel", frame.snowGroundModel);
    program.set("uGroundUp", up);
    program.set("uGroundNormalMatrix", normalMatrix);
    program.set("uPathTexture", 2);
    program.set("uGroundNoise", 3);
    program.set("uPathTexel", 1.0f / static_cast<float>(kPathTexels));
    program.set("uDentDepth", ground.dentDepth);
    program.set("uGroundLow", ground.lowColor);
    program.set("uGroundHigh", ground.highColor);
    program.set("uTrackColor", ground.trackColor);
}

// The ground goes after the opaque meshes, so the depth test spares the snow they stand on.
void Renderer::drawGround(const RenderFrame& frame) {
    if (!frame.hasSnowGround) {
        return;
    }
    // Untouched snow has no prints anywhere, whatever its texture was last told.
    const CoverageGrid* prints = frame.pathTexture == 0 ? &noPrints_ : frame.pathCoverage;
    groundTiles_->sort(prints, shadowCells_, frame.projection * frame.view * frame.snowGroundModel);
    glActiveTexture(kPathUnit);
    glBindTexture(GL_TEXTURE_2D, frame.pathTexture != 0 ? frame.pathTexture : cleanPath_);
    glActiveTexture(kNoiseUnit);
    glBindTexture(GL_TEXTURE_2D, groundNoise_);
    glDisable(GL_CULL_FACE);
    for (int kind = 0; kind < kGroundShadings; ++kind) {
        const auto shading = static_cast<GroundShading>(kind);
        stats_.groundCells[static_cast<size_t>(kind)] = groundTiles_->cells(shading);
        if (groundTiles_->cells(shading) == 0) {
            continue;
        }
        prepareGround(*groundPrograms_[static_cast<size_t>(kind)], frame);
        groundTiles_->draw(shading);
        ++stats_.drawCalls;
    }
    glEnable(GL_CULL_FACE);
}

void Renderer::draw(const RenderFrame& frame) {
    stats_ = {};
    width_ = frame.width;
    height_ = frame.height;
    collectInstances(frame);
    uploadInstances();
    Mat4 lightViewProjection = fitShadow(frame);
    if (shadowsChanged(frame, lightViewProjection)) {
        drawShadows(lightViewProjection);
        stats_.shadowPasses = 1;
    }
    lightMatrix_ = ShadowMap::textureMatrix(lightViewProjection);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.width, frame.height);
    // Cleared even where the ground covers the view: cells of different sizes meet in
    // T-junctions, and a rasteriser less exact than llvmpipe (a browser's, a phone's) leaves
    // pinholes there that would show whatever the last frame left.
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    shadowMap_->bindTexture(kShadowUnit);
    drawMeshes(frame, opaque_);
    drawGround(frame);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawMeshes(frame, transparent_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    particles_->draw(frame.particles, frame.view, frame.projection * frame.view);
    ui_->draw(frame.ui, Vec2{static_cast<float>(frame.width), static_cast<float>(frame.height)},
              *text_);

    stats_.meshInstances = static_cast<int>(frame.meshes.size());
    stats_.particles = static_cast<int>(frame.particles.size());
    stats_.uiItems = static_cast<int>(frame.ui.size());
    stats_.drawCalls += (frame.particles.empty() ? 0 : 1) + static_cast<int>(frame.ui.size());
    stats_.cachedTexts = text_->cachedCount();
}

Image Renderer::capture() const {
    Image image;
    image.width = width_;
    image.height = height_;
    size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height_));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    // GL counts rows from the bottom; pictures start at the top.
    for (int y = 0; y < height_; ++y) {
        std::copy_n(bottomUp.begin() +
                        static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height_ - 1 - y)),
                    row,
                    image.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    }
    return image;
}

bool Renderer::saveScreenshot(const std::string& path) const {
    return capture().writePng(path);
}

}  // namespace dw
