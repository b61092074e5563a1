/*
 * Keeps the state behind immediate drawing and gathers vertices into batches for a backend to
 * draw. Materials, texture names and the matrix stack are plain lookups, while setTransform turns
 * the current matrices into what places each vertex. A batch runs from beginQuads through vertices
 * or quads to end, which reads the material chosen by setPass and hands the vertices to drawQuads,
 * or to recordQuads when the backend draws later. Recorded batches and the current one share a
 * single vertex array, split at batchStart_, so code that moves or grows it must keep that index
 * and used_ in step.
 */
#include "platform/canvas/Gpu.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/Assert.h"

namespace dw {

namespace {

// At four vertices a quad this gives 16384 vertices of storage from the start.
constexpr std::size_t kQuadsReserved = 4096;

}  // namespace

Gpu::Gpu() {
    saved_.reserve(8);
    batch_.resize(kQuadsReserved * 4);
}

// Only ever grows the storage, so a smaller request leaves it alone.
void Gpu::reserveQuads(std::size_t quads) {
    if (quads * 4 > batch_.size()) {
        batch_.resize(quads * 4);
    }
}

MaterialId Gpu::makeMaterial(ShaderId shaderId) {
    if (!shader(shaderId)) {
        return {};
    }
    return materials_.add(Material{shaderId, {}, true});
}

MaterialId Gpu::copyMaterial(MaterialId from) {
    const Material* original = materials_.find(from);
    if (!original) {
        return {};
    }
    // Copied out of the table first, so that the add does not depend on a pointer into the table
    // it is changing.
    Material copy = *original;
    return materials_.add(std::move(copy));
}

MaterialId Gpu::sharedMaterial(std::string_view shaderName) {
    const ShaderId found = findShader(shaderName);
    if (!found.valid()) {
        return {};
    }
    for (const auto& [shaderId, shared] : shared_) {
        if (shaderId == found) {
            return shared;
        }
    }
    const MaterialId made = makeMaterial(found);
    shared_.emplace_back(found, made);
    return made;
}

void Gpu::releaseMaterial(MaterialId id) {
    materials_.release(id);
    if (pass_ == id) {
        pass_ = {};
    }
}

ShaderId Gpu::shaderOf(MaterialId id) const {
    const Material* found = materials_.find(id);
    return found ? found->shader : ShaderId{};
}

void Gpu::setTexture(MaterialId id, std::string_view property, TextureId texture) {
    Material* found = materials_.find(id);
    if (!found) {
        return;
    }
    auto& textures = found->textures;
    // Rebinding replaces the entry, which keeps one entry per property; the lookup in texture()
    // stops at the first match.
    for (auto& [name, bound] : textures) {
        if (name == property) {
            bound = texture;
            return;
        }
    }
    textures.emplace_back(std::string{property}, texture);
}

TextureId Gpu::texture(MaterialId id, std::string_view property) const {
    if (const Material* found = materials_.find(id)) {
        for (const auto& [name, bound] : found->textures) {
            if (name == property) {
                return bound;
            }
        }
    }
    return {};
}

void Gpu::nameTexture(TextureId texture, std::string_view name) {
    // A name already in use moves to the new texture, but one texture may carry several names, and
    // forgetTextureName drops them all.
    for (auto& [named, id] : names_) {
        if (named == name) {
            id = texture;
            return;
        }
    }
    names_.emplace_back(std::string{name}, texture);
}

TextureId Gpu::findTexture(std::string_view name) const {
    for (const auto& [named, id] : names_) {
        if (named == name) {
            return id;
        }
    }
    return {};
}

void Gpu::forgetTextureName(TextureId texture) {
    std::erase_if(names_, [texture](const auto& entry) { return entry.second == texture; });
}

void Gpu::pushMatrices() {
    saved_.push_back(matrices_);
}

void Gpu::popMatrices() {
    DW_ASSERT(!saved_.empty(), "popMatrices without a pushMatrices before it");
    if (saved_.empty()) {
        return;
    }
    matrices_ = saved_.back();
    saved_.pop_back();
    // Only the two matrices are saved, so the combined transform and its flat form have to be
    // worked out again.
    setTransform(matrices_.projection * matrices_.modelView);
}

void Gpu::loadOrthographic() {
    // This maps 0..1 to clip space -1..1: the scale becomes 2 and the offset -1, so x = 0.25 lands
    // at -0.5.
    matrices_.projection = glm::ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
    matrices_.modelView = Mat4{1.0f};
    setTransform(matrices_.projection * matrices_.modelView);
}

void Gpu::setTransform(const Mat4& transform) {
    transform_ = transform;
    const Mat4& m = transform;
    // Matrices are indexed column first. The transform is flat when x and y take nothing from each
    // other or from z, and the bottom row leaves w at 1; z may still change, as vertices keep only
    // x and y.
    flat_ = m[1][0] == 0.0f && m[2][0] == 0.0f && m[0][1] == 0.0f && m[2][1] == 0.0f &&
            m[0][3] == 0.0f && m[1][3] == 0.0f && m[2][3] == 0.0f && m[3][3] == 1.0f;
    flatScale_ = Vec2{m[0][0], m[1][1]};
    flatOffset_ = Vec2{m[3][0], m[3][1]};
}

bool Gpu::setPass(MaterialId id, int pass) {
    const Material* found = materials_.find(id);
    const ShaderInfo* info = found ? shader(found->shader) : nullptr;
    // Each immediate shader has the one pass.
    if (!info || info->shading == QuadShading::None || pass != 0) {
        return false;
    }
    pass_ = id;
    return true;
}

void Gpu::beginQuads() {
    DW_ASSERT(!inBatch_, "beginQuads while the last batch has not ended");
    inBatch_ = true;
    centredBatch_ = false;
    // Storage is reused from the front unless recorded batches still wait in it, in which case the
    // new batch starts behind them.
    if (!recording_ || !holdsRecorded()) {
        used_ = 0;
    }
    batchStart_ = used_;
}

Vec2 Gpu::projected(Vec3 position) const {
    const Vec4 clip = transform_ * Vec4{position, 1.0f};
    return Vec2{clip.x, clip.y} / clip.w;
}

void Gpu::makeRoom(std::size_t vertices) {
    // Drawing must come before the copy, which overwrites the recorded vertices. With a batch from
    // 16000 to 16384, its 384 vertices move to the front and 16000 places come free.
    if (batchStart_ > 0) {
        drawRecorded();
        std::copy(batch_.begin() + static_cast<std::ptrdiff_t>(batchStart_),
                  batch_.begin() + static_cast<std::ptrdiff_t>(used_), batch_.begin());
        used_ -= batchStart_;
        batchStart_ = 0;
    }
    if (batch_.size() - used_ < vertices) {
        // Doubling keeps repeated growth rare, and the other bound covers a request larger than
        // that.
        batch_.resize(std::max(batch_.size() * 2, used_ + vertices));
    }
}

void Gpu::vertex(Vec3 position) {
    DW_ASSERT(inBatch_, "vertex outside beginQuads and end");
    if (!inBatch_) {
        return;
    }
    if (centredBatch_) {
        expandCentredBatch();
    }
    if (batch_.size() == used_) {
        makeRoom(1);
    }
    batch_[used_++] = QuadVertex{toClip(position), uv_};
}

void Gpu::expandCentredBatch() {
    centredBatch_ = false;
    QuadPass layout;
    layout.uvs = centredUvs_;
    layout.scale = centredScale_;
    layout.offset = centredOffset_;
    // Taken as a separate copy because each entry becomes four vertices: written in place, the
    // first quad's corners would overwrite the next three entries before they were read.
    const std::vector<QuadVertex> centred(batch_.begin() + static_cast<std::ptrdiff_t>(batchStart_),
                                          batch_.begin() + static_cast<std::ptrdiff_t>(used_));
    // With the batch rewound to empty, makeRoom has nothing of it to move, and may set batchStart_
    // to 0.
    used_ = batchStart_;
    if (batch_.size() - used_ < centred.size() * 4) {
        makeRoom(centred.size() * 4);
    }
    for (const QuadVertex& quad : centred) {
        for (const QuadVertex& corner : cornersOf(layout, quad)) {
            batch_[used_++] = corner;
        }
    }
}

void Gpu::end() {
    inBatch_ = false;
    const Material* found = materials_.find(pass_);
    const ShaderInfo* info = found ? shader(found->shader) : nullptr;
    const std::size_t count = used_ - batchStart_;
    // A centred quad takes one vertex and a plain one four, hence the two minimums. A batch that
    // cannot be drawn is rewound, leaving those recorded before it untouched.
    if (!info || count < (centredBatch_ ? 1 : 4) || !targetReady()) {
        used_ = batchStart_;
        centredBatch_ = false;
        return;
    }
    QuadPass quadPass;
    quadPass.shader = info;
    quadPass.stamp = texture(pass_, info->textureProperty);
    // Front faces wind counter-clockwise, unless culling is inverted.
    quadPass.cullCounterClockwise = invertCulling_;
    if (centredBatch_) {
        // Only a recording backend gets centred quads.
        quadPass.centred = true;
        quadPass.uvs = centredUvs_;
        quadPass.scale = centredScale_;
        quadPass.offset = centredOffset_;
        centredBatch_ = false;
    }
    if (recording_) {
        // used_ stays put here, so the next batch can follow this one.
        recordQuads(quadPass, batchStart_, count);
        return;
    }
    // The backend sees the batch alone; the storage keeps its size (and nothing is zeroed).
    const std::size_t storage = batch_.size();
    batch_.resize(used_);
    drawQuads(quadPass, batch_);
    batch_.resize(storage);
    used_ = 0;
}

}  // namespace dw
