/*
 * Keeps textures as byte arrays and draws stamp quads into them on the CPU. A TextureId is an
 * index into textures_, and find turns it into a pointer, or null for an unknown or released one.
 * Render textures start without storage; makeResident allocates it when a clear, draw or readback
 * first needs it. Drawing needs setRenderTarget first: clear and drawQuads work on target_ and do
 * nothing without one. drawQuads splits each quad into two triangles, and drawTriangle samples the
 * stamp and keeps the larger value in each channel.
 */
#include "platform/gpu/canvas/HeadlessGpu.h"

#include <algorithm>
#include <cmath>

namespace dw {

namespace {

int channels(ColorFormat format) {
    return format == ColorFormat::R8 ? 1 : 4;
}

// Clamping first keeps the cast in range, and lround goes to the nearest step with halves away
// from zero: 0.5 gives 127.5 and so 128.
std::uint8_t toUnorm8(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Twice the signed area of a, b, p: positive when p lies left of a -> b.
float edge(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// A pixel centre exactly on an edge belongs to the triangle only for a top or left edge, so
// two triangles sharing an edge never both cover it.
bool topLeft(Vec2 a, Vec2 b) {
    // Reversing an edge flips the answer. Two triangles on either side of a shared edge walk it in
    // opposite directions once both are counter-clockwise, so exactly one of them claims a centre
    // on it.
    const Vec2 d = b - a;
    return (d.y == 0.0f && d.x < 0.0f) || d.y > 0.0f;
}

// The first channel of a texture at (u, v), linearly filtered and clamped at the edge.
float sampleFirstChannel(const std::vector<std::uint8_t>& texels, int width, int height, int stride,
                         Vec2 uv) {
    // Texel centres sit at half steps, so half a texel comes off: with width 4, u = 0.375 gives
    // 1.0, which is column 1 alone. At u = 0 it gives -0.5, and the clamp in `at` makes both
    // neighbours column 0.
    const float x = uv.x * static_cast<float>(width) - 0.5f;
    const float y = uv.y * static_cast<float>(height) - 0.5f;
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const float tx = x - fx;
    const float ty = y - fy;
    auto at = [&](int column, int row) {
        column = std::clamp(column, 0, width - 1);
        row = std::clamp(row, 0, height - 1);
        return static_cast<float>(
            texels[(static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(column)) *
                   static_cast<std::size_t>(stride)]);
    };
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const float bottom = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
    const float top = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
    return (bottom + (top - bottom) * ty) / 255.0f;
}

}  // namespace

HeadlessGpu::Texture* HeadlessGpu::find(TextureId id) {
    if (!id.valid() || static_cast<std::size_t>(id.value) >= textures_.size()) {
        return nullptr;
    }
    Texture& found = textures_[static_cast<std::size_t>(id.value)];
    return found.alive ? &found : nullptr;
}

const HeadlessGpu::Texture* HeadlessGpu::find(TextureId id) const {
    return const_cast<HeadlessGpu*>(this)->find(id);
}

// Takes the first released slot, so an id can come back for another texture and holders must drop
// it on release. push_back may move the array, so no pointer from find may be kept across this
// call.
TextureId HeadlessGpu::add(Texture texture) {
    for (std::size_t i = 0; i < textures_.size(); ++i) {
        if (!textures_[i].alive) {
            textures_[i] = std::move(texture);
            return TextureId{static_cast<int>(i)};
        }
    }
    textures_.push_back(std::move(texture));
    return TextureId{static_cast<int>(textures_.size() - 1)};
}

TextureId HeadlessGpu::makeTexture(int width, int height, ColorFormat format,
                                   const std::vector<std::uint8_t>& texels) {
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                             static_cast<std::size_t>(channels(format));
    if (width <= 0 || height <= 0 || texels.size() != size) {
        return {};
    }
    Texture made;
    made.width = width;
    made.height = height;
    made.format = format;
    made.texels = texels;
    return add(std::move(made));
}

TextureId HeadlessGpu::makeRenderTexture(int width, int height, ColorFormat format, int depthBits) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    Texture made;
    made.width = width;
    made.height = height;
    made.format = format;
    made.depthBits = depthBits;
    return add(std::move(made));
}

// Allocates only what is still empty, so repeated calls keep what has been drawn. New depth is
// 0xffff, the value clear writes too.
bool HeadlessGpu::makeResident(TextureId id) {
    Texture* texture = find(id);
    if (!texture) {
        return false;
    }
    const std::size_t texels =
        static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height);
    if (texture->texels.empty()) {
        texture->texels.assign(texels * static_cast<std::size_t>(channels(texture->format)), 0);
    }
    if (texture->depthBits > 0 && texture->depth.empty()) {
        texture->depth.assign(texels, 0xffff);
    }
    return true;
}

void HeadlessGpu::releaseTexture(TextureId id) {
    if (Texture* texture = find(id)) {
        *texture = Texture{};
        texture->alive = false;
    }
    forgetTextureName(id);
    // The slot can be handed out again, and a target still naming it would send later draws into
    // an unrelated texture.
    if (target_ == id) {
        target_ = {};
    }
}

bool HeadlessGpu::readPixels(TextureId id, std::vector<std::uint8_t>& rgba) {
    Texture* texture = find(id);
    if (!texture || !makeResident(id)) {
        return false;
    }
    const std::size_t texels =
        static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height);
    if (texture->format == ColorFormat::Rgba8) {
        rgba = texture->texels;
        return true;
    }
    // A one-channel texture comes back as opaque red: a texel of 128 reads 128, 0, 0, 255.
    rgba.assign(texels * 4, 0);
    for (std::size_t i = 0; i < texels; ++i) {
        rgba[i * 4] = texture->texels[i];
        rgba[i * 4 + 3] = 0xff;
    }
    return true;
}

// Does not allocate, so a render texture never made resident counts 0. One nonzero channel is
// enough: opaque black in Rgba8 counts as lit through its alpha.
int HeadlessGpu::litTexels(TextureId id) const {
    const Texture* texture = find(id);
    if (!texture) {
        return 0;
    }
    const std::size_t stride = static_cast<std::size_t>(channels(texture->format));
    int lit = 0;
    for (std::size_t i = 0; i + stride <= texture->texels.size(); i += stride) {
        bool any = false;
        for (std::size_t c = 0; c < stride; ++c) {
            any = any || texture->texels[i + c] != 0;
        }
        lit += any ? 1 : 0;
    }
    return lit;
}

void HeadlessGpu::setRenderTarget(TextureId id) {
    target_ = find(id) ? id : TextureId{};
}

bool HeadlessGpu::targetReady() const {
    return find(target_) != nullptr;
}

void HeadlessGpu::clear(bool depth, bool color, Vec4 colour) {
    Texture* target = find(target_);
    if (!target || !makeResident(target_)) {
        return;
    }
    if (color) {
        const std::uint8_t value[4] = {toUnorm8(colour.r), toUnorm8(colour.g), toUnorm8(colour.b),
                                       toUnorm8(colour.a)};
        const std::size_t stride = static_cast<std::size_t>(channels(target->format));
        // When every byte to write is the same, one fill does; one-channel textures take just the
        // red value.
        if (stride == 1 || (value[0] == value[1] && value[1] == value[2] && value[2] == value[3])) {
            std::fill(target->texels.begin(), target->texels.end(), value[0]);
        } else {
            for (std::size_t i = 0; i < target->texels.size(); i += stride) {
                std::copy_n(value, stride, target->texels.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    if (depth) {
        std::fill(target->depth.begin(), target->depth.end(), std::uint16_t{0xffff});
    }
}

void HeadlessGpu::drawQuads(const QuadPass& pass, const std::vector<QuadVertex>& vertices) {
    Texture* target = find(target_);
    const Texture* stamp = find(pass.stamp);
    // makeResident fills the target in place without growing textures_, so the pointers found
    // above stay valid while drawing.
    if (!target || !stamp || pass.shader->shading != QuadShading::StampMax ||
        !makeResident(target_)) {
        return;
    }
    // Both triangles share the diagonal from corner 0 to corner 2, so corners must come in order
    // around the quad. A trailing group of fewer than four vertices is ignored.
    for (std::size_t first = 0; first + 4 <= vertices.size(); first += 4) {
        const QuadVertex* quad = &vertices[first];
        drawTriangle(*target, *stamp, quad[0], quad[1], quad[2], pass);
        drawTriangle(*target, *stamp, quad[0], quad[2], quad[3], pass);
    }
}

void HeadlessGpu::drawTriangle(Texture& target, const Texture& stamp, const QuadVertex& a,
                               const QuadVertex& b, const QuadVertex& c, const QuadPass& pass) {
    const Vec2 size{static_cast<float>(target.width), static_cast<float>(target.height)};
    // Clip space -1 to 1 becomes pixels 0 to size: on a target 100 wide, clip x 0 lands at 50.
    Vec2 p0 = (a.clip * 0.5f + 0.5f) * size;
    Vec2 p1 = (b.clip * 0.5f + 0.5f) * size;
    Vec2 p2 = (c.clip * 0.5f + 0.5f) * size;
    Vec2 uv0 = a.uv;
    Vec2 uv1 = b.uv;
    const Vec2 uv2 = c.uv;
    float area = edge(p0, p1, p2);
    if (area == 0.0f) {
        return;
    }
    const bool counterClockwise = area > 0.0f;
    // Tested before the swap below, which loses the original winding.
    if (pass.shader->cullsBackFaces && counterClockwise == pass.cullCounterClockwise) {
        return;
    }
    // Work in counter-clockwise order so that inside means every edge function is positive.
    if (!counterClockwise) {
        // Swapping two corners only flips the sign of the area, so negating it is enough; the
        // texture coordinates must move with their corners.
        std::swap(p0, p1);
        std::swap(uv0, uv1);
        area = -area;
    }
    // Clipping the box to the target keeps the texel writes inside the array; a box far outside it
    // leaves min above max, and the loops do not run.
    const int minX = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
    const int maxX =
        std::min(target.width - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
    const int minY = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
    const int maxY =
        std::min(target.height - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
    const bool own12 = topLeft(p1, p2);
    const bool own20 = topLeft(p2, p0);
    const bool own01 = topLeft(p0, p1);
    const int stride = channels(target.format);
    const int stampStride = channels(stamp.format);
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            const Vec2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Each weight belongs to the corner opposite its edge, and the three add up to area.
            // For corners (0,0), (4,0), (0,4) area is 16 and the centre (0.5,0.5) gives 12, 2 and
            // 2, so the corners count 0.75, 0.125 and 0.125.
            const float w0 = edge(p1, p2, centre);
            const float w1 = edge(p2, p0, centre);
            const float w2 = edge(p0, p1, centre);
            if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f || (w0 == 0.0f && !own12) ||
                (w1 == 0.0f && !own20) || (w2 == 0.0f && !own01)) {
                continue;
            }
            const Vec2 uv = (uv0 * w0 + uv1 * w1 + uv2 * w2) / area;
            const std::uint8_t value = toUnorm8(
                sampleFirstChannel(stamp.texels, stamp.width, stamp.height, stampStride, uv));
            std::uint8_t* texel =
                &target
                     .texels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width) +
                              static_cast<std::size_t>(x)) *
                             static_cast<std::size_t>(stride)];
            for (int channel = 0; channel < stride; ++channel) {
                // The larger value stays, so overlapping stamps never darken one another and the
                // order of the quads does not matter.
                texel[channel] = std::max(texel[channel], value);
            }
        }
    }
}

}  // namespace dw
