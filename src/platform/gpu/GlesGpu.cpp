/*
 * Keeps pictures and render textures behind handles and stamps quads into the current render
 * texture. A picture is uploaded when it is made, while a render texture is only a record until
 * makeResident() gives it a PathTexture, which setRenderTarget() and readPixels() do on demand.
 * target_ names the texture that clear() and drawQuads() work on, and targetReady() tells whether
 * it has something to draw into. Each stamp also marks the target's coverage grid, so that readers
 * of coverage() know which parts may hold prints.
 */
#include "platform/gpu/GlesGpu.h"

#include "platform/gpu/ShaderSources.h"

namespace dw {

namespace {

constexpr int kFloatsPerVertex = 4;
// A quad's corners run around its edge, so the triangles 0-1-2 and 0-2-3 share the diagonal from 0
// to 2.
constexpr int kTriangleCorners[6] = {0, 1, 2, 0, 2, 3};
constexpr std::size_t kQuadsReserved = 4096;
// Linear filtering and the ground's slope read this many texels around a print.
constexpr float kSampleReach = 2.0f;

}  // namespace

GlesGpu::GlesGpu() {
    // The texture table is still empty here, so this builds only the program and the quad buffers.
    remake();
    vertices_.reserve(kQuadsReserved * 6 * kFloatsPerVertex);
}

// Overwrites the old names without deleting them, so it suits only a new context or one whose
// objects are already gone.
void GlesGpu::makeQuadBuffers() {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Four floats make 16 bytes a vertex: the clip position at byte 0, the texture coordinates at
    // byte 8.
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);
}

void GlesGpu::remake() {
    stampProgram_ = std::make_unique<ShaderProgram>("stamp", ShaderSources::stampVertex(),
                                                    ShaderSources::stampFragment());
    makeQuadBuffers();
    for (Texture& texture : textures_) {
        if (!texture.alive) {
            continue;
        }
        if (!texture.renderTarget) {
            texture.sampled = makeSampledTexture(texture.width, texture.height, texture.format,
                                                 texture.texels.data());
        }
        texture.target.reset();
    }
    // No framebuffer is left to draw into, so clear() does nothing until setRenderTarget() is
    // called again.
    target_ = {};
}

GlesGpu::~GlesGpu() {
    for (Texture& texture : textures_) {
        if (texture.sampled != 0) {
            glDeleteTextures(1, &texture.sampled);
        }
    }
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
}

TextureId GlesGpu::makeTexture(int width, int height, ColorFormat format,
                               const std::vector<std::uint8_t>& texels) {
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                             (format == ColorFormat::R8 ? 1u : 4u);
    // A negative side wraps to a huge size in the product above, but the sign checks refuse it
    // whatever the texel count. A refused texture gets an empty handle.
    if (width <= 0 || height <= 0 || texels.size() != size) {
        return {};
    }
    Texture made;
    made.width = width;
    made.height = height;
    made.format = format;
    made.sampled = makeSampledTexture(width, height, format, texels.data());
    // The copy is what remake() uploads from after a lost context.
    made.texels = texels;
    return textures_.add(std::move(made));
}

TextureId GlesGpu::makeRenderTexture(int width, int height, ColorFormat format, int depthBits) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    Texture made;
    made.width = width;
    made.height = height;
    made.format = format;
    made.depthBits = depthBits;
    // No GL object is made yet: until makeResident() runs, nativeTexture() gives 0 and coverage()
    // null.
    made.renderTarget = true;
    return textures_.add(std::move(made));
}

bool GlesGpu::makeResident(TextureId id) {
    Texture* texture = textures_.find(id);
    if (!texture) {
        return false;
    }
    // A picture already has its texels on the GPU, and a second call finds the target in place, so
    // both just report true.
    if (texture->renderTarget && !texture->target) {
        texture->target = std::make_unique<PathTexture>(texture->width, texture->height,
                                                        texture->format, texture->depthBits);
    }
    return true;
}

void GlesGpu::releaseTexture(TextureId id) {
    // The GL name has to be deleted while the record that holds it can still be found.
    if (Texture* texture = textures_.find(id)) {
        if (texture->sampled != 0) {
            glDeleteTextures(1, &texture->sampled);
        }
    }
    textures_.release(id);
    forgetTextureName(id);
    if (target_ == id) {
        target_ = {};
    }
}

bool GlesGpu::readPixels(TextureId id, std::vector<std::uint8_t>& rgba) {
    Texture* texture = textures_.find(id);
    if (!texture || !texture->renderTarget || !makeResident(id)) {
        return false;
    }
    // Four bytes a texel whatever the texture's own format, since the read below asks for RGBA.
    rgba.resize(static_cast<std::size_t>(texture->width) *
                static_cast<std::size_t>(texture->height) * 4);
    texture->target->bindTarget();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, texture->width, texture->height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Reading bound another framebuffer, so the current target is bound back for the draws that
    // follow.
    if (const Texture* current = textures_.find(target_); current && current->target) {
        current->target->bindTarget();
    }
    return true;
}

std::uint32_t GlesGpu::nativeTexture(TextureId id) const {
    const Texture* texture = textures_.find(id);
    if (!texture) {
        return 0;
    }
    return texture->target ? texture->target->texture() : texture->sampled;
}

const CoverageGrid* GlesGpu::coverage(TextureId id) const {
    const Texture* texture = textures_.find(id);
    return texture && texture->target ? &texture->target->coverage() : nullptr;
}

void GlesGpu::setRenderTarget(TextureId id) {
    Texture* texture = textures_.find(id);
    if (!texture || !texture->renderTarget) {
        // An unknown handle or a plain picture selects the default framebuffer, and the empty
        // target_ makes targetReady() false.
        target_ = {};
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    makeResident(id);
    target_ = id;
    texture->target->bindTarget();
}

bool GlesGpu::targetReady() const {
    const Texture* texture = textures_.find(target_);
    return texture && texture->target;
}

void GlesGpu::clear(bool depth, bool color, Vec4 colour) {
    if (!targetReady()) {
        return;
    }
    GLbitfield mask = 0;
    if (color) {
        // glClear obeys the write masks, so a mask left off by an earlier draw would keep the old
        // contents.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(colour.r, colour.g, colour.b, colour.a);
        mask |= GL_COLOR_BUFFER_BIT;
        // Wiping the colour wipes the prints too, so the grid starts again unmarked; a depth-only
        // clear leaves it alone.
        textures_.find(target_)->target->coverage().clear();
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        glClearDepthf(1.0f);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    glClear(mask);
}

void GlesGpu::drawQuads(const QuadPass& pass, const std::vector<QuadVertex>& vertices) {
    const Texture* stamp = textures_.find(pass.stamp);
    if (!stamp || pass.shader->shading != QuadShading::StampMax) {
        return;
    }
    // Neither the target nor pass.shader is checked here, so the caller must make sure of the
    // shader and that targetReady() holds.
    PathTexture& target = *textures_.find(target_)->target;
    const Vec2 reach{kSampleReach / static_cast<float>(target.width()),
                     kSampleReach / static_cast<float>(target.height())};
    vertices_.clear();
    // Four vertices make a quad and an incomplete one at the end is skipped: 10 vertices give 2
    // quads, so 12 corners and 48 floats.
    for (std::size_t first = 0; first + 4 <= vertices.size(); first += 4) {
        Vec2 low = vertices[first].clip;
        Vec2 high = low;
        for (int corner : kTriangleCorners) {
            const QuadVertex& v = vertices[first + static_cast<std::size_t>(corner)];
            vertices_.insert(vertices_.end(), {v.clip.x, v.clip.y, v.uv.x, v.uv.y});
            low = glm::min(low, v.clip);
            high = glm::max(high, v.clip);
        }
        // Clip space spans the target from -1 to 1 both ways.
        target.coverage().mark((low + 1.0f) * 0.5f - reach, (high + 1.0f) * 0.5f + reach);
    }
    glDisable(GL_DEPTH_TEST);
    if (pass.shader->cullsBackFaces) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Back faces are the ones culled, so naming clockwise as the front is what drops the
        // counter-clockwise triangles.
        glFrontFace(pass.cullCounterClockwise ? GL_CW : GL_CCW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    // Overlapping stamps press no deeper than the deepest of them.
    glEnable(GL_BLEND);
    // GL_MAX ignores the blend factors, so none are set.
    glBlendEquation(GL_MAX);
    stampProgram_->use();
    stampProgram_->set("uStamp", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, stamp->target ? stamp->target->texture() : stamp->sampled);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloatsPerVertex));
    glBindVertexArray(0);
    // The blend equation and front face go back to GL's defaults, so that they do not carry over
    // into later draws.
    glBlendEquation(GL_FUNC_ADD);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
}

}  // namespace dw
