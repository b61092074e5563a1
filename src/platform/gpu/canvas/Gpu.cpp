/*
 * Keeps the state behind immediate drawing: materials, texture names, a matrix stack and the
 * current batch of quads. A draw selects a material with setPass(), opens a batch with
 * beginQuads(), adds vertices that are transformed on arrival, and hands the batch to the
 * backend's drawQuads() in end(). Shader and material ids are indices into tables, and lookups
 * turn an id that names nothing into null or a none id, so calls made with it do nothing.
 */
#include "platform/gpu/canvas/Gpu.h"

#include <glm/gtc/matrix_transform.hpp>

namespace dw {

namespace {

constexpr std::size_t kQuadsReserved = 4096;

}  // namespace

// Room for 4096 quads, 16384 vertices, so that ordinary batches do not allocate while a frame
// runs.
Gpu::Gpu() {
    saved_.reserve(8);
    batch_.reserve(kQuadsReserved * 4);
}

// The id is the shader's position in the table, so the table's order has to hold while ids are in
// use.
ShaderId Gpu::findShader(std::string_view name) const {
    const std::vector<ShaderInfo>& shaders = GpuShaders::all();
    for (std::size_t i = 0; i < shaders.size(); ++i) {
        if (shaders[i].name == name) {
            return ShaderId{static_cast<int>(i)};
        }
    }
    return {};
}

const ShaderInfo* Gpu::shader(ShaderId id) const {
    const std::vector<ShaderInfo>& shaders = GpuShaders::all();
    if (!id.valid() || static_cast<std::size_t>(id.value) >= shaders.size()) {
        return nullptr;
    }
    return &shaders[static_cast<std::size_t>(id.value)];
}

// Null for a none id, an index out of range or a released material. The pointer leads into
// materials_, so adding a material can invalidate it.
const Gpu::Material* Gpu::material(MaterialId id) const {
    if (!id.valid() || static_cast<std::size_t>(id.value) >= materials_.size()) {
        return nullptr;
    }
    const Material& found = materials_[static_cast<std::size_t>(id.value)];
    return found.alive ? &found : nullptr;
}

// Takes the first released slot before growing the list; living materials never move to another
// index.
MaterialId Gpu::add(Material made) {
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (!materials_[i].alive) {
            materials_[i] = std::move(made);
            return MaterialId{static_cast<int>(i)};
        }
    }
    materials_.push_back(std::move(made));
    return MaterialId{static_cast<int>(materials_.size() - 1)};
}

MaterialId Gpu::makeMaterial(ShaderId shaderId) {
    if (!shader(shaderId)) {
        return {};
    }
    return add(Material{shaderId, {}, true});
}

MaterialId Gpu::copyMaterial(MaterialId from) {
    const Material* original = material(from);
    if (!original) {
        return {};
    }
    // Copied out first, since add() may reallocate the list that `original` points into.
    Material copy = *original;
    return add(std::move(copy));
}

MaterialId Gpu::sharedMaterial(std::string_view shaderName) {
    const ShaderId found = findShader(shaderName);
    if (!found.valid()) {
        return {};
    }
    // A second request for the same shader gets the same id, so a texture set on it is seen by
    // everyone who asked.
    for (const auto& [shaderId, shared] : shared_) {
        if (shaderId == found) {
            return shared;
        }
    }
    const MaterialId made = makeMaterial(found);
    shared_.emplace_back(found, made);
    return made;
}

// The slot stays in place for reuse. Dropping it as the selected pass keeps a material later put
// in that slot from being drawn with by accident.
void Gpu::releaseMaterial(MaterialId id) {
    if (material(id)) {
        Material& gone = materials_[static_cast<std::size_t>(id.value)];
        gone.alive = false;
        gone.textures.clear();
    }
    if (pass_ == id) {
        pass_ = {};
    }
}

ShaderId Gpu::shaderOf(MaterialId id) const {
    const Material* found = material(id);
    return found ? found->shader : ShaderId{};
}

void Gpu::setTexture(MaterialId id, std::string_view property, TextureId texture) {
    if (!material(id)) {
        return;
    }
    // Looked up again by index because material() gives only const access. Setting a property
    // twice replaces its texture.
    auto& textures = materials_[static_cast<std::size_t>(id.value)].textures;
    for (auto& [name, bound] : textures) {
        if (name == property) {
            bound = texture;
            return;
        }
    }
    textures.emplace_back(std::string{property}, texture);
}

TextureId Gpu::texture(MaterialId id, std::string_view property) const {
    if (const Material* found = material(id)) {
        for (const auto& [name, bound] : found->textures) {
            if (name == property) {
                return bound;
            }
        }
    }
    return {};
}

// A name leads to one texture, and naming again redirects it; one texture may carry several names.
void Gpu::nameTexture(TextureId texture, std::string_view name) {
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

// Popping an empty stack leaves the current matrices alone. Only the two matrices are saved, so
// their product is worked out again here.
void Gpu::popMatrices() {
    if (saved_.empty()) {
        return;
    }
    matrices_ = saved_.back();
    saved_.pop_back();
    transform_ = matrices_.projection * matrices_.modelView;
}

// Maps x and y from 0..1 to -1..1: x = 0.25 lands at -0.5. It overwrites both current matrices, so
// push them first if they are needed later.
void Gpu::loadOrthographic() {
    matrices_.projection = glm::ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
    matrices_.modelView = Mat4{1.0f};
    transform_ = matrices_.projection * matrices_.modelView;
}

// A refused pass returns false and leaves the earlier selection in force.
bool Gpu::setPass(MaterialId id, int pass) {
    const Material* found = material(id);
    const ShaderInfo* info = found ? shader(found->shader) : nullptr;
    // Each immediate shader has the one pass.
    if (!info || info->shading == QuadShading::None || pass != 0) {
        return false;
    }
    pass_ = id;
    return true;
}

void Gpu::beginQuads() {
    inBatch_ = true;
    batch_.clear();
}

// The current matrices and texture coordinate are applied right here. Set both before the vertex;
// later changes do not reach it, and the coordinate stays for following vertices until replaced.
// Outside a batch the call is ignored.
void Gpu::vertex(Vec3 position) {
    if (!inBatch_) {
        return;
    }
    const Vec4 clip = transform_ * Vec4{position, 1.0f};
    batch_.push_back({Vec2{clip.x, clip.y} / clip.w, uv_});
}

void Gpu::end() {
    inBatch_ = false;
    // The material is looked up again, as it may have been released since setPass(). Without one,
    // with fewer than four vertices or with no target ready, the batch is dropped. The selected
    // pass survives end(), so another batch can follow without a new setPass().
    const Material* found = material(pass_);
    const ShaderInfo* info = found ? shader(found->shader) : nullptr;
    if (!info || batch_.size() < 4 || !targetReady()) {
        batch_.clear();
        return;
    }
    QuadPass quadPass;
    quadPass.shader = info;
    quadPass.stamp = texture(pass_, info->textureProperty);
    // Front faces wind counter-clockwise, unless culling is inverted.
    quadPass.cullCounterClockwise = invertCulling_;
    drawQuads(quadPass, batch_);
    batch_.clear();
}

}  // namespace dw
