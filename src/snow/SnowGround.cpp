/*
 * Steps a list of foot trackers and draws their stamps into a render texture that the ground's
 * material reads. start has to run first, since it makes the materials and the target and gives
 * the trackers their shapes and scales. From then on update steps and draws in one pass, or only
 * steps when there is no target. The trackers draw from one shared random generator, so their
 * order and the number of steps affect the stamps that follow.
 */
#include "snow/SnowGround.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/canvas/Gpu.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/World.h"
#include "snow/FootprintShapes.h"
#include "snow/SnowShaders.h"

namespace dw {

namespace {

// Each corner of a stamp takes this corner of the footprint image.
constexpr std::array<Vec2, 4> kShapeCorners{Vec2{0.0f, 0.0f}, Vec2{1.0f, 0.0f}, Vec2{1.0f, 1.0f},
                                            Vec2{0.0f, 1.0f}};

// Width (world x) and depth (world z) of a renderer's bounds, or of the unit box without one.
Vec2 footprintOf(SceneObject object) {
    if (const MeshRenderer* renderer = object.get<MeshRenderer>()) {
        const Bounds bounds = renderer->bounds();
        // Bounds from (-5, 0, -2) to (5, 1, 2) give {10, 4}; the height plays no part.
        return {std::abs(bounds.max.x - bounds.min.x), std::abs(bounds.max.z - bounds.min.z)};
    }
    return {1.0f, 1.0f};
}

}  // namespace

SnowGround::~SnowGround() {
    if (!footMat_.valid() && !groundMat_.valid() && !pathRT_.valid()) {
        return;
    }
    Gpu& gpu = world().gpu();
    gpu.releaseMaterial(footMat_);
    gpu.releaseMaterial(groundMat_);
    gpu.releaseTexture(pathRT_);
}

void SnowGround::start() {
    Gpu& gpu = world().gpu();
    // One batch of quads a tracker, and a GPU that queues keeps a frame's batches together.
    std::size_t allStamps = 0;
    for (FootInfo& tracker : snowGroundAdvance) {
        tracker.snowShape = FootprintShapes::texture(gpu, tracker.snowShapeName);
        tracker.reserveStamps();
        allStamps += tracker.posList.capacity();
    }
    gpu.reserveQuads(allStamps);

    MeshRenderer* renderer = object().get<MeshRenderer>();
    if (!renderer) {
        return;
    }
    footMat_ = gpu.makeMaterial(gpu.findShader(SnowShaders::kFootprint));
    uvsize_ = footprintOf(object());
    for (FootInfo& tracker : snowGroundAdvance) {
        if (tracker.targetObject.scene() == nullptr) {
            continue;
        }
        const Vec2 size = footprintOf(tracker.targetObject);
        // The target's size as a share of the ground's: a target 0.5 wide on a ground 20 wide gets
        // 0.5 / 20 = 0.025.
        tracker.boundScale = Vec2{size.x / uvsize_.x, size.y / uvsize_.y};
    }
    // A copy, so that binding the path texture below leaves the shared material as it was. If no
    // copy can be made, pathRT_ stays invalid and updates only step the trackers.
    groundMat_ = gpu.copyMaterial(gpu.sharedMaterial(renderer->shader));
    if (!groundMat_.valid()) {
        return;
    }
    renderer->material = groundMat_;
    pathRT_ = gpu.makeRenderTexture(kPathSize, kPathSize, ColorFormat::Rgba8, kPathDepthBits);
    gpu.makeResident(pathRT_);
    gpu.setTexture(groundMat_, SnowShaders::kSnowGroundPath, pathRT_);
}

void SnowGround::update() {
    // Runs before the board is read, so a change to `on` made below first counts in the next
    // update.
    if (on) {
        updateAndRedraw();
    }
    const LevelStart* board = levelStart.get();
    if (!board) {
        return;
    }
    if (board->checkPlayers == board->allPlayers) {
        on = true;
        block_ = kNoSwitchOff;
    } else if (block_ == kNoSwitchOff) {
        // Marks the timer as started, so that later updates with unequal counts don't start
        // another each frame.
        block_ = kSwitchOffScheduled;
        world().startDelayed(*this, kSwitchOffDelay, [this] { on = false; });
    }
}

void SnowGround::updateStepList() {
    const float deltaTime = world().deltaTime();
    const Vec3 floorPos = object().position();
    Random& random = world().random();
    for (FootInfo& tracker : snowGroundAdvance) {
        tracker.updateStep(deltaTime, floorPos, random);
    }
}

void SnowGround::updateAndRedraw() {
    if (!pathRT_.valid()) {
        updateStepList();
        return;
    }
    const float deltaTime = world().deltaTime();
    const Vec3 floorPos = object().position();
    Random& random = world().random();
    Gpu& gpu = beginRedraw();
    for (FootInfo& tracker : snowGroundAdvance) {
        if (!gpu.setPass(footMat_, 0)) {
            // The step still runs when the pass can't be set, so ages and random draws advance as
            // they would with drawing.
            tracker.updateStep(deltaTime, floorPos, random);
            continue;
        }
        gpu.setTexture(footMat_, SnowShaders::kFootprintShape, tracker.snowShape);
        gpu.beginQuads();
        // At most one stamp more than now: the one this step may lay.
        gpu.centredQuads(tracker.posList.size() + 1, kShapeCorners,
                         [&](auto emit) { tracker.updateStep(deltaTime, floorPos, random, emit); });
        gpu.end();
    }
    endRedraw(gpu);
}

Gpu& SnowGround::beginRedraw() {
    Gpu& gpu = world().gpu();
    gpu.setRenderTarget(pathRT_);
    gpu.pushMatrices();
    gpu.loadOrthographic();
    // The quads run counter-clockwise in this x-right, y-up frame.
    gpu.setInvertCulling(true);
    // Every redraw starts from an empty texture, so a melted print disappears by no longer being
    // drawn.
    gpu.clear(true, true, Vec4{0.0f});
    return gpu;
}

// Undoes beginRedraw's inverted culling and matrix push; each beginRedraw needs one call, or both
// would carry over into later drawing.
void SnowGround::endRedraw(Gpu& gpu) {
    gpu.setInvertCulling(false);
    gpu.popMatrices();
}

void SnowGround::updatePathRT() {
    if (!pathRT_.valid()) {
        // Without a renderer there is nothing to draw into.
        return;
    }
    Gpu& gpu = beginRedraw();
    for (const FootInfo& tracker : snowGroundAdvance) {
        if (!gpu.setPass(footMat_, 0)) {
            continue;
        }
        gpu.setTexture(footMat_, SnowShaders::kFootprintShape, tracker.snowShape);
        gpu.beginQuads();
        // Corners pair with kShapeCorners by position: a stamp centred at (0.5, 0.5) with
        // half-size 0.1 puts image corner (0, 0) at (0.6, 0.6), half a turn round.
        gpu.quads(tracker.posList.size(), kShapeCorners, [&tracker](auto emit) {
            tracker.posList.forEachQuad([&emit](Vec2 c, Vec2 h) {
                // The corners of PosInfo::verts.
                emit(std::array<Vec3, 4>{
                    Vec3{c.x + h.x, c.y + h.y, 0.0f}, Vec3{c.x - h.x, c.y + h.y, 0.0f},
                    Vec3{c.x - h.x, c.y - h.y, 0.0f}, Vec3{c.x + h.x, c.y - h.y, 0.0f}});
            });
        });
        gpu.end();
    }
    endRedraw(gpu);
}

}  // namespace dw
