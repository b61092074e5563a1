/*
 * Draws a whole frame: it sorts the meshes into instanced batches, renders the sun's depth map
 * when it is out of date, then draws layers, opaque meshes, see-through meshes, particles and
 * interface in that order. The instances of a frame share one buffer, and batches are ranges in
 * it, so collecting and uploading come before any mesh draw. fitShadow() leaves the normal bias
 * and caster list that lighting and layers use later in the frame. A picture held from an earlier
 * frame can be drawn over a new one or in its place.
 */
#include "platform/gpu/Renderer.h"

#include <algorithm>
#include <array>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "platform/gpu/HeldPicture.h"
#include "platform/gpu/MeshLibrary.h"
#include "platform/gpu/ParticleBatch.h"
#include "platform/gpu/ShaderProgram.h"
#include "platform/gpu/ShaderSources.h"
#include "platform/gpu/ShadowFit.h"
#include "platform/gpu/ShadowMap.h"
#include "platform/gpu/TextRenderer.h"
#include "platform/gpu/UiPainter.h"

namespace dw {

namespace {

// Must stay the unit that prepareLighting() gives to uShadowMap, which is 1.
constexpr GLenum kShadowUnit = GL_TEXTURE1;

// A negative determinant means the model flips handedness, which reverses triangle winding: scale
// (-1, 1, 1) gives -1, while (-1, -1, 1) gives 1 and is not mirrored.
bool mirrored(const Mat4& model) {
    return glm::determinant(glm::mat3(model)) < 0.0f;
}

// The margin below 1 lets an alpha of 0.9995, say from rounding, stay in the cheaper opaque
// batches.
bool transparent(const MeshDraw& draw) {
    return draw.color.a < 0.999f;
}

MeshInstance instanceOf(const MeshDraw& draw) {
    return {draw.model, draw.color,
            Vec4{draw.walkPhase, draw.walkAmount, draw.receiveShadow ? 1.0f : 0.0f, 0.0f}};
}

void setWalkCycle(ShaderProgram& program, const WalkRig& rig) {
    program.use();
    program.setArray("uBonePivot", rig.pivots.data(), 4);
    program.setArray("uBoneSwing", rig.swings.data(), 4);
}

}  // namespace

// The instance buffer is generated first because every GpuMesh is constructed with its name. The
// walk rig is copied and sent to both programs only here, so a rig changed in the registry
// afterwards has no effect on this renderer.
Renderer::Renderer(const RendererOptions& options, const MeshRegistry& meshes) : options_(options) {
    glGenBuffers(1, &instanceBuffer_);
    meshes_ = std::make_unique<MeshLibrary>(meshes, instanceBuffer_);
    // Two groups a mesh: plain at mesh * 2, mirrored at mesh * 2 + 1.
    groups_.resize(meshes_->size() * 2);
    sceneProgram_ = std::make_unique<ShaderProgram>("scene", ShaderSources::sceneVertex(),
                                                    ShaderSources::sceneFragment());
    walkRig_ = meshes.walkRig();
    shadowProgram_ = std::make_unique<ShaderProgram>("shadow", ShaderSources::shadowVertex(),
                                                     ShaderSources::shadowFragment());
    setWalkCycle(*sceneProgram_, meshes.walkRig());
    setWalkCycle(*shadowProgram_, meshes.walkRig());
    shadowMap_ = std::make_unique<ShadowMap>(options.shadowMapSize);
    particles_ = std::make_unique<ParticleBatch>();
    ui_ = std::make_unique<UiPainter>();
    text_ = std::make_unique<TextRenderer>(options.fontFamily);
    held_ = std::make_unique<HeldPicture>();
    for (const RenderLayerRecipe& recipe : options.look.layers) {
        // An empty recipe, or one that returns null, adds no layer, so layers_ never holds a null
        // pointer.
        if (recipe) {
            if (std::unique_ptr<RenderLayer> layer = recipe()) {
                layers_.push_back(std::move(layer));
            }
        }
    }
}

Renderer::~Renderer() {
    // Layers hold GL objects of their own; they go while the context is still current.
    layers_.clear();
    glDeleteBuffers(1, &instanceBuffer_);
}

Vec2 Renderer::measureText(const UiText& text) {
    return text_->measure(text);
}

// Sorts the opaque draws by mesh and winding so that each non-empty group becomes one instanced
// draw. Indices into frame.meshes are gathered first, then the instances are written group by
// group, which makes each batch a contiguous range.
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
        // An unknown id becomes the box, as in MeshLibrary::mesh(), and keeps the group index
        // within groups_.
        const MeshId mesh = draw.mesh < meshes_->size() ? draw.mesh : kBoxMesh;
        groups_[static_cast<size_t>(mesh) * 2 + (mirrored(draw.model) ? 1 : 0)].push_back(index);
    }
    for (size_t group = 0; group < groups_.size(); ++group) {
        if (groups_[group].empty()) {
            continue;
        }
        // Undoes the group numbering: group 5 is mesh 2, mirrored. The batch starts at the current
        // instance count, so it has to be recorded before its own instances are appended.
        opaque_.push_back({static_cast<MeshId>(group / 2), group % 2 == 1, instances_.size(),
                           groups_[group].size()});
        for (size_t index : groups_[group]) {
            instances_.push_back(instanceOf(frame.meshes[index]));
        }
    }
    // Appended after the opaque instances, so one upload serves both lists.
    collectTransparent(frame, seeThrough_);
}

// See-through meshes blend over what lies behind them, so they go far to near, one at a time.
void Renderer::collectTransparent(const RenderFrame& frame, std::vector<size_t>& order) {
    // Measured to the model's origin, not the middle of its box. The squared distance sorts the
    // same as the distance and saves a square root.
    auto distance = [&](size_t index) {
        Vec3 centre{frame.meshes[index].model[3]};
        return glm::dot(centre - frame.cameraPosition, centre - frame.cameraPosition);
    };
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return distance(a) > distance(b); });
    for (size_t index : order) {
        const MeshDraw& draw = frame.meshes[index];
        const MeshId mesh = draw.mesh < meshes_->size() ? draw.mesh : kBoxMesh;
        // One instance a batch, even for neighbours with the same mesh, because the sorted order
        // must survive into the draw calls.
        transparent_.push_back({mesh, mirrored(draw.model), instances_.size(), 1});
        instances_.push_back(instanceOf(draw));
    }
}

void Renderer::uploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
                 instances_.data(), GL_STREAM_DRAW);
}

// Fits the sun's view around the casters' boxes and returns its matrix. On the way it sets
// normalBias_ and casters_ and calls the layers' receiveShadows(), so it must run before anything
// is lit.
Mat4 Renderer::fitShadow(const RenderFrame& frame) {
    ShadowFit fit(frame.lightDirection);
    for (const MeshDraw& draw : frame.meshes) {
        if (!meshes_->castsShadow(draw.mesh)) {
            continue;
        }
        const GpuMesh& mesh = meshes_->mesh(draw.mesh);
        fit.include(draw.model, mesh.boundsMin(), mesh.boundsMax());
    }
    // With nothing to cast, the layers are still told, with an empty list, so that they do not go
    // on using the last frame's casters.
    if (fit.empty()) {
        normalBias_ = 0.0f;
        casters_.clear();
        castShadows(frame, 0.0f);
        return Mat4{1.0f};
    }
    // World size of one shadow map texel: an extent of 20 over 1000 texels gives 0.02, and so a
    // normal bias of 0.03.
    const float texel = fit.extent() / static_cast<float>(shadowMap_->size());
    // Pushing receivers out along their normal by about a texel keeps them off their own depth.
    normalBias_ = 1.5f * texel;
    findCasters(frame);
    castShadows(frame, texel);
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

// Each caster's box as the shadow pass draws it, a walking mesh's grown by its swing.
void Renderer::findCasters(const RenderFrame& frame) {
    casters_.clear();
    // Only layers read the list, so without any it stays empty.
    if (layers_.empty()) {
        return;
    }
    for (const MeshDraw& draw : frame.meshes) {
        if (!meshes_->castsShadow(draw.mesh)) {
            continue;
        }
        const GpuMesh& mesh = meshes_->mesh(draw.mesh);
        Vec3 boundsMin = mesh.boundsMin();
        Vec3 boundsMax = mesh.boundsMax();
        if (draw.walkAmount != 0.0f) {
            // Scales with the walk amount: at 0.5 the box grows by half the full reach on every
            // side.
            const float swing = std::abs(draw.walkAmount) * swingReach(boundsMin, boundsMax);
            boundsMin -= Vec3{swing};
            boundsMax += Vec3{swing};
        }
        casters_.push_back({draw.model, boundsMin, boundsMax});
    }
}

// What the shadow lookup's filtering and normal bias reach is about four texels of its map.
void Renderer::castShadows(const RenderFrame& frame, float texel) {
    // Layers get a pointer to casters_ itself, which the next frame's fitShadow() clears and
    // refills; the ShadowCasters struct around it lives only for this call.
    const ShadowCasters casters{frame.lightDirection, 4.0f * texel, &casters_};
    for (const std::unique_ptr<RenderLayer>& layer : layers_) {
        layer->receiveShadows(casters);
    }
}

void Renderer::drawBatches(const std::vector<Batch>& batches, Detail detail) {
    for (const Batch& batch : batches) {
        // Mirrored models have their winding reversed, so the front face is switched with them;
        // otherwise culling would remove their outsides and show their insides. Counter-clockwise
        // is restored after the loop for whatever draws next.
        glFrontFace(batch.mirrored ? GL_CW : GL_CCW);
        meshes_->mesh(batch.mesh, detail).draw(batch.first, batch.count);
        ++stats_.drawCalls;
    }
    glFrontFace(GL_CCW);
}

// Leaves the front face alone, since drawShadows() has culling off. Batches are filtered here
// because the instance buffer also holds meshes that cast nothing.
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
    // Pushes the stored depth away from the sun, more on surfaces steep to it, so that lit faces
    // do not shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    shadowProgram_->use();
    shadowProgram_->set("uLightViewProjection", lightViewProjection);
    drawShadowBatches(opaque_);
    // See-through meshes cast the same solid shadow as opaque ones.
    drawShadowBatches(transparent_);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// While the player draws a trail nothing moves, and the depth map of the sun would come out
// the same: on a software renderer its clear and draw are a tenth of the frame.
bool Renderer::shadowsChanged(const RenderFrame& frame, const Mat4& lightViewProjection) {
    // The key is the 16 floats of the light matrix plus 19 for each caster (mesh, 16 of model,
    // phase, amount), so two casters make 54. Colour is left out, as a change of colour alone does
    // not redraw the map.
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
    // Swapping rather than copying lets both vectors keep their storage from frame to frame. The
    // new key is taken as drawn from here on, so a caller that gets true must render the map.
    std::swap(shadowKey_, nextShadowKey_);
    shadowMapDrawn_ = true;
    return true;
}

// Reads lightMatrix_ and normalBias_, so it is valid only once draw() has fitted the shadow and
// set the matrix. Meshes and layers both go through it, which keeps their light the same.
void Renderer::prepareLighting(ShaderProgram& program, const RenderFrame& frame) {
    program.use();
    program.set("uViewProjection", frame.projection * frame.view);
    program.set("uLightMatrix", lightMatrix_);
    program.set("uNormalBias", normalBias_);
    // Flipped to point from the surface toward the sun: a light direction of (0, -2, 0) becomes
    // (0, 1, 0). It must not have zero length, as it is normalised.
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
    // Set again on each call, because a layer may have switched to its own program between the
    // opaque and see-through meshes.
    prepareLighting(*sceneProgram_, frame);
    sceneProgram_->set("uGroundHeight", setup_.groundHeight);
    drawBatches(batches, Detail::Full);
}

void Renderer::LayerPass::applyLighting(ShaderProgram& program) {
    // The frame pointer is set only while draw() runs, after the layers' prepare(), so a layer
    // must not keep the pass for later use.
    renderer_.prepareLighting(program, *frame);
}

void Renderer::LayerPass::bindTexture(int unit, std::uint32_t texture) {
    // The chosen unit stays active after the call.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
}

void Renderer::LayerPass::setCulling(bool on) {
    if (on) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

void Renderer::LayerPass::countDrawCall() {
    ++renderer_.stats_.drawCalls;
}

// Runs the frame in a fixed order. The steps up to lightMatrix_ produce what the later drawing
// reads: the layers' setup, the instances, the sun's fit and its depth map. GL state set for one
// stage is put back before the next relies on it.
void Renderer::draw(const RenderFrame& frame) {
    stats_ = {};
    width_ = frame.width;
    height_ = frame.height;
    // Defaults return each frame, then the layers share this one object in turn, so a later layer
    // can overwrite what an earlier one chose.
    setup_ = {};
    for (const std::unique_ptr<RenderLayer>& layer : layers_) {
        layer->prepare(frame, setup_);
    }
    layerPass_.frame = &frame;
    collectInstances(frame);
    uploadInstances();
    Mat4 lightViewProjection = fitShadow(frame);
    if (shadowsChanged(frame, lightViewProjection)) {
        drawShadows(lightViewProjection);
        stats_.shadowPasses = 1;
    }
    // Also right when the depth map is reused, since the light matrix is part of the key that had
    // to match.
    lightMatrix_ = ShadowMap::textureMatrix(lightViewProjection);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.width, frame.height);
    if (setup_.coversView) {
        // Every pixel is drawn over, so the old colours need neither clearing nor keeping.
        const GLenum colour = GL_COLOR;
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &colour);
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b,
                     frame.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a surface drawn later at the same depth shows over the earlier one.
    glDepthFunc(GL_LEQUAL);
    // drawShadows() leaves culling off, so it is turned on again here.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Bound before the layers draw, as they and the scene program sample the same map.
    shadowMap_->bindTexture(kShadowUnit);
    for (const std::unique_ptr<RenderLayer>& layer : layers_) {
        layer->drawOpaque(frame, layerPass_);
    }
    drawMeshes(frame, opaque_);
    for (const std::unique_ptr<RenderLayer>& layer : layers_) {
        layer->drawAfterOpaque(frame, layerPass_);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through meshes are tested against depth but do not write it, so they cannot hide each
    // other. Writing must be on again afterwards: glClear obeys the mask, and the next frame's
    // depth clear would otherwise do nothing.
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
    // Added to what the batches and layers counted: one for all particles and one for each
    // interface item, so 3 particles and 5 items add 6.
    stats_.drawCalls += (frame.particles.empty() ? 0 : 1) + static_cast<int>(frame.ui.size());
    layerPass_.frame = nullptr;
    stats_.cachedTexts = text_->cachedCount();
}

// Reads back the window at the size last drawn, so it belongs after a draw and before the buffers
// are swapped, when the contents are still defined.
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
        // Flips the rows: at height 3, picture row 0 comes from GL row 2 and row 2 from GL row 0.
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

bool Renderer::holdPicture() {
    // Uses the size of the last frame drawn, so it is to be called after that frame.
    return held_->keep(width_, height_);
}

// draw() leaves the default framebuffer bound over the whole window.
void Renderer::drawHeldPicture(float opacity) {
    // Counts on top of the stats draw() left, and only if something was drawn.
    if (held_->draw(opacity)) {
        ++stats_.drawCalls;
    }
}

// Stands in for draw() for a whole frame, so it resets the stats, records the size that capture()
// will read, and binds the window itself.
void Renderer::drawHeldPictureAlone(int width, int height) {
    stats_ = {};
    width_ = width;
    height_ = height;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // With no held picture to draw, the window is cleared to black instead of showing undefined
    // contents.
    if (!held_->draw(1.0f)) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    ++stats_.drawCalls;
}

void Renderer::releaseHeldPicture() {
    held_->release();
}

bool Renderer::holdsPicture() const {
    return held_->kept();
}

}  // namespace dw
