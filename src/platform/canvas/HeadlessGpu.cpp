#include "platform/canvas/HeadlessGpu.h"

#include <algorithm>
#include <cmath>

namespace dw {

namespace {

int channels(ColorFormat format) {
    return format == ColorFormat::R8 ? 1 : 4;
}

std::uint8_t toUnorm8(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Twice the signed area of a, b, p: positive when p lies left of a -> b.
float edge(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// A pixel centre exactly on an edge belongs to the triangle only for a top or left edge, so
// two triangles sharing an edge never both cover it.
bool topLeft(Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    return (d.y == 0.0f && d.x < 0.0f) || d.y > 0.0f;
}

// Rounds down without a library call (floor is one on baseline x86-64); exact for the
// magnitudes of pixel and texel positions.
int floorToInt(float value) {
    const int truncated = static_cast<int>(value);
    return value < static_cast<float>(truncated) ? truncated - 1 : truncated;
}

// One row of a texture's first channel, linearly filtered and clamped at the edge, at a fixed
// v: the vertical half of the filter is worked out once for the row.
class RowSampler {
public:
    RowSampler(const std::vector<std::uint8_t>& texels, int width, int height, int stride, float v)
        : width_(width), stride_(stride) {
        const float y = v * static_cast<float>(height) - 0.5f;
        const int y0 = floorToInt(y);
        ty_ = y - static_cast<float>(y0);
        const int rowStride = width * stride;
        bottomRow_ = texels.data() + std::clamp(y0, 0, height - 1) * rowStride;
        topRow_ = texels.data() + std::clamp(y0 + 1, 0, height - 1) * rowStride;
    }

    float at(float u) const {
        const float x = u * static_cast<float>(width_) - 0.5f;
        const int x0 = floorToInt(x);
        const float tx = x - static_cast<float>(x0);
        const int left = std::clamp(x0, 0, width_ - 1) * stride_;
        const int right = std::clamp(x0 + 1, 0, width_ - 1) * stride_;
        const float bottom = static_cast<float>(bottomRow_[left]) +
                             static_cast<float>(bottomRow_[right] - bottomRow_[left]) * tx;
        const float top = static_cast<float>(topRow_[left]) +
                          static_cast<float>(topRow_[right] - topRow_[left]) * tx;
        return (bottom + (top - bottom) * ty_) * (1.0f / 255.0f);
    }

private:
    int width_;
    int stride_;
    float ty_ = 0.0f;
    const std::uint8_t* bottomRow_ = nullptr;
    const std::uint8_t* topRow_ = nullptr;
};

// The first channel of a texture at (u, v), linearly filtered and clamped at the edge.
float sampleFirstChannel(const std::vector<std::uint8_t>& texels, int width, int height, int stride,
                         Vec2 uv) {
    return RowSampler(texels, width, height, stride, uv.y).at(uv.x);
}

// Presses a value into every channel of a texel: a stamp's max blending keeps the most.
void pressTexel(std::uint8_t* texel, int stride, std::uint8_t value) {
    for (int channel = 0; channel < stride; ++channel) {
        texel[channel] = std::max(texel[channel], value);
    }
}

// Batches a frame queues before they are carried out to make room.
constexpr std::size_t kQueuedBatches = 64;

}  // namespace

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
    return textures_.add(std::move(made));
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
    return textures_.add(std::move(made));
}

bool HeadlessGpu::makeResident(TextureId id) {
    Texture* texture = textures_.find(id);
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

HeadlessGpu::HeadlessGpu() {
    recordBatches();
    recordCentredQuads();
    queued_.reserve(kQueuedBatches);
}

void HeadlessGpu::releaseTexture(TextureId id) {
    // A queued quad may draw into it or sample it.
    if (!queued_.empty()) {
        finish();
    }
    textures_.release(id);
    forgetTextureName(id);
    if (target_ == id) {
        target_ = {};
    }
}

bool HeadlessGpu::readPixels(TextureId id, std::vector<std::uint8_t>& rgba) {
    Texture* texture = textures_.find(id);
    if (!texture || !makeResident(id)) {
        return false;
    }
    if (texture->queued()) {
        finish();
    }
    const std::size_t texels =
        static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height);
    if (texture->format == ColorFormat::Rgba8) {
        rgba = texture->texels;
        return true;
    }
    rgba.assign(texels * 4, 0);
    for (std::size_t i = 0; i < texels; ++i) {
        rgba[i * 4] = texture->texels[i];
        rgba[i * 4 + 3] = 0xff;
    }
    return true;
}

int HeadlessGpu::litTexels(TextureId id) {
    const Texture* texture = textures_.find(id);
    if (!texture) {
        return 0;
    }
    if (texture->queued()) {
        finish();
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
    target_ = textures_.find(id) ? id : TextureId{};
}

bool HeadlessGpu::targetReady() const {
    return textures_.find(target_) != nullptr;
}

void HeadlessGpu::clear(bool depth, bool color, Vec4 colour) {
    Texture* target = textures_.find(target_);
    if (!target || !makeResident(target_)) {
        return;
    }
    if (color) {
        // A queued quad that samples the target must see it before the clear.
        const TextureId cleared = target_;
        if (std::any_of(queued_.begin(), queued_.end(), [cleared](const QueuedBatch& batch) {
                return batch.pass.stamp == cleared;
            })) {
            finish();
        }
        // Whatever was queued for the target is covered: only the clear is left to do.
        if (target->queuedBatches > 0) {
            std::erase_if(queued_,
                          [cleared](const QueuedBatch& batch) { return batch.target == cleared; });
            target->queuedBatches = 0;
        }
        target->colourCleared = true;
        target->clearColour[0] = toUnorm8(colour.r);
        target->clearColour[1] = toUnorm8(colour.g);
        target->clearColour[2] = toUnorm8(colour.b);
        target->clearColour[3] = toUnorm8(colour.a);
    }
    // Quads draw no depth here, so a depth clear waits as well without changing anything.
    target->depthCleared = target->depthCleared || depth;
}

void HeadlessGpu::carryOutClears(Texture& target) {
    if (target.colourCleared) {
        const std::uint8_t* value = target.clearColour;
        const std::size_t stride = static_cast<std::size_t>(channels(target.format));
        if (stride == 1 || (value[0] == value[1] && value[1] == value[2] && value[2] == value[3])) {
            std::fill(target.texels.begin(), target.texels.end(), value[0]);
        } else {
            for (std::size_t i = 0; i < target.texels.size(); i += stride) {
                std::copy_n(value, stride, target.texels.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        target.colourCleared = false;
    }
    if (target.depthCleared) {
        std::fill(target.depth.begin(), target.depth.end(), std::uint16_t{0xffff});
        target.depthCleared = false;
    }
}

void HeadlessGpu::finish() {
    // Every queued quad of a texture came after its queued clear.
    for (Texture& texture : textures_) {
        if (texture.alive) {
            carryOutClears(texture);
        }
    }
    for (const QueuedBatch& batch : queued_) {
        if (Texture* target = textures_.find(batch.target)) {
            rasterise(*target, batch.pass, recordedVertices() + batch.first, batch.count);
            target->queuedBatches = 0;
        }
    }
    queued_.clear();
}

void HeadlessGpu::recordQuads(const QuadPass& pass, std::size_t first, std::size_t count) {
    Texture* target = textures_.find(target_);
    const Texture* stamp = textures_.find(pass.stamp);
    if (!target || !stamp || pass.shader->shading != QuadShading::StampMax ||
        !makeResident(target_)) {
        return;
    }
    // Carried out in order, a queued quad samples a stamp as drawn so far (a clear of the
    // stamp carries the queue out first). A full queue makes room.
    if (queued_.size() == queued_.capacity()) {
        finish();
    }
    queued_.push_back({target_, pass, first, count});
    ++target->queuedBatches;
}

void HeadlessGpu::drawQuads(const QuadPass& pass, const std::vector<QuadVertex>& vertices) {
    // Only reached with recording off: what is queued goes first.
    finish();
    if (Texture* target = textures_.find(target_); target && makeResident(target_)) {
        rasterise(*target, pass, vertices.data(), vertices.size());
    }
}

void HeadlessGpu::rasterise(Texture& target, const QuadPass& pass, const QuadVertex* vertices,
                            std::size_t count) {
    const Texture* stamp = textures_.find(pass.stamp);
    if (!stamp || pass.shader->shading != QuadShading::StampMax) {
        return;
    }
    auto draw = [&](const QuadVertex* quad) {
        // GLES draws a quad as the triangles 0 1 2 and 0 2 3; a parallelogram (every stamp)
        // covers the same pixels with the same texture coordinates in one pass.
        if (!drawParallelogram(target, *stamp, quad, pass)) {
            drawTriangle(target, *stamp, quad[0], quad[1], quad[2], pass);
            drawTriangle(target, *stamp, quad[0], quad[2], quad[3], pass);
        }
    };
    if (pass.centred) {
        // One vertex a quad: its corners now, as the quads would have come.
        for (std::size_t i = 0; i < count; ++i) {
            const std::array<QuadVertex, 4> quad = cornersOf(pass, vertices[i]);
            draw(quad.data());
        }
        return;
    }
    for (std::size_t first = 0; first + 4 <= count; first += 4) {
        draw(vertices + first);
    }
}

bool HeadlessGpu::drawParallelogram(Texture& target, const Texture& stamp, const QuadVertex* quad,
                                    const QuadPass& pass) {
    constexpr float kSlack = 1e-6f;
    const Vec2 size{static_cast<float>(target.width), static_cast<float>(target.height)};
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = (quad[i].clip * 0.5f + 0.5f) * size;
    }
    const Vec2 skew = p[0] + p[2] - p[1] - p[3];
    const Vec2 uvSkew = quad[0].uv + quad[2].uv - quad[1].uv - quad[3].uv;
    if (std::abs(skew.x) > kSlack * size.x || std::abs(skew.y) > kSlack * size.y ||
        std::abs(uvSkew.x) > kSlack || std::abs(uvSkew.y) > kSlack) {
        return false;
    }
    const float area = edge(p[0], p[1], p[2]);
    if (area == 0.0f) {
        return true;
    }
    const bool counterClockwise = area > 0.0f;
    if (pass.shader->cullsBackFaces && counterClockwise == pass.cullCounterClockwise) {
        return true;
    }
    // Corners in counter-clockwise order, so that inside means every edge function is positive.
    const int order[4] = {0, counterClockwise ? 1 : 3, 2, counterClockwise ? 3 : 1};
    Vec2 corner[4];
    for (int i = 0; i < 4; ++i) {
        corner[i] = p[order[i]];
    }
    // The texture coordinate is affine over a parallelogram: uv = uv0 + M (point - p0).
    const Vec2 side1 = p[1] - p[0];
    const Vec2 side3 = p[3] - p[0];
    const Vec2 uv1 = quad[1].uv - quad[0].uv;
    const Vec2 uv3 = quad[3].uv - quad[0].uv;
    const float determinant = side1.x * side3.y - side3.x * side1.y;
    const Vec2 uvAcross = (uv1 * side3.y - uv3 * side1.y) / determinant;
    const Vec2 uvUp = (uv3 * side1.x - uv1 * side3.x) / determinant;
    const int stride = channels(target.format);
    const int stampStride = channels(stamp.format);
    auto press = [&](std::uint8_t* texel, Vec2 uv) {
        pressTexel(
            texel, stride,
            toUnorm8(sampleFirstChannel(stamp.texels, stamp.width, stamp.height, stampStride, uv)));
    };
    auto texelAt = [&](int x, int y) {
        return &target
                    .texels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width) +
                             static_cast<std::size_t>(x)) *
                            static_cast<std::size_t>(stride)];
    };
    float lowX = corner[0].x;
    float highX = corner[0].x;
    float lowY = corner[0].y;
    float highY = corner[0].y;
    for (const Vec2& at : corner) {
        lowX = std::min(lowX, at.x);
        highX = std::max(highX, at.x);
        lowY = std::min(lowY, at.y);
        highY = std::max(highY, at.y);
    }
    if ((side1.y == 0.0f && side3.x == 0.0f) || (side1.x == 0.0f && side3.y == 0.0f)) {
        // Upright (every stamp): the pixel centres inside follow from the sides alone. By the
        // edge rule below, centres on the bottom and left sides stay out, on the top and
        // right sides count.
        const int fromX = std::max(0, floorToInt(lowX - 0.5f) + 1);
        const int toX = std::min(target.width - 1, floorToInt(highX - 0.5f));
        const int fromY = std::max(0, floorToInt(lowY - 0.5f) + 1);
        const int toY = std::min(target.height - 1, floorToInt(highY - 0.5f));
        for (int y = fromY; y <= toY; ++y) {
            const Vec2 centre{static_cast<float>(fromX) + 0.5f, static_cast<float>(y) + 0.5f};
            Vec2 uv = quad[0].uv + uvAcross * (centre.x - p[0].x) + uvUp * (centre.y - p[0].y);
            std::uint8_t* texel = texelAt(fromX, y);
            if (uvAcross.y == 0.0f) {
                // v is the same along the row (every stamp): its filter half is set once.
                const RowSampler row(stamp.texels, stamp.width, stamp.height, stampStride, uv.y);
                float u = uv.x;
                for (int x = fromX; x <= toX; ++x) {
                    pressTexel(texel, stride, toUnorm8(row.at(u)));
                    u += uvAcross.x;
                    texel += stride;
                }
                continue;
            }
            for (int x = fromX; x <= toX; ++x) {
                press(texel, uv);
                uv += uvAcross;
                texel += stride;
            }
        }
        return true;
    }
    const int minX = std::max(0, static_cast<int>(std::floor(lowX)));
    const int maxX = std::min(target.width - 1, static_cast<int>(std::ceil(highX)));
    const int minY = std::max(0, static_cast<int>(std::floor(lowY)));
    const int maxY = std::min(target.height - 1, static_cast<int>(std::ceil(highY)));
    if (minX > maxX || minY > maxY) {
        return true;
    }
    bool own[4];
    Vec2 step[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 from = corner[i];
        const Vec2 to = corner[(i + 1) % 4];
        own[i] = topLeft(from, to);
        step[i] = Vec2{-(to.y - from.y), to.x - from.x};
    }
    for (int y = minY; y <= maxY; ++y) {
        const Vec2 centre{static_cast<float>(minX) + 0.5f, static_cast<float>(y) + 0.5f};
        float w[4];
        for (int i = 0; i < 4; ++i) {
            w[i] = edge(corner[i], corner[(i + 1) % 4], centre);
        }
        Vec2 uv = quad[0].uv + uvAcross * (centre.x - p[0].x) + uvUp * (centre.y - p[0].y);
        std::uint8_t* texel = texelAt(minX, y);
        for (int x = minX; x <= maxX; ++x) {
            const bool inside = w[0] >= 0.0f && w[1] >= 0.0f && w[2] >= 0.0f && w[3] >= 0.0f &&
                                (w[0] != 0.0f || own[0]) && (w[1] != 0.0f || own[1]) &&
                                (w[2] != 0.0f || own[2]) && (w[3] != 0.0f || own[3]);
            if (inside) {
                press(texel, uv);
            }
            for (int i = 0; i < 4; ++i) {
                w[i] += step[i].x;
            }
            uv += uvAcross;
            texel += stride;
        }
    }
    return true;
}

void HeadlessGpu::drawTriangle(Texture& target, const Texture& stamp, const QuadVertex& a,
                               const QuadVertex& b, const QuadVertex& c, const QuadPass& pass) {
    const Vec2 size{static_cast<float>(target.width), static_cast<float>(target.height)};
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
    if (pass.shader->cullsBackFaces && counterClockwise == pass.cullCounterClockwise) {
        return;
    }
    // Work in counter-clockwise order so that inside means every edge function is positive.
    if (!counterClockwise) {
        std::swap(p0, p1);
        std::swap(uv0, uv1);
        area = -area;
    }
    const int minX = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
    const int maxX =
        std::min(target.width - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
    const int minY = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
    const int maxY =
        std::min(target.height - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
    if (minX > maxX || minY > maxY) {
        return;
    }
    const bool own12 = topLeft(p1, p2);
    const bool own20 = topLeft(p2, p0);
    const bool own01 = topLeft(p0, p1);
    // Along a row each edge function and the texture coordinate change by a constant.
    const Vec2 step0{-(p2.y - p1.y), p2.x - p1.x};
    const Vec2 step1{-(p0.y - p2.y), p0.x - p2.x};
    const Vec2 step2{-(p1.y - p0.y), p1.x - p0.x};
    const Vec2 uvAcross = (uv0 * step0.x + uv1 * step1.x + uv2 * step2.x) / area;
    const int stride = channels(target.format);
    const int stampStride = channels(stamp.format);
    const Vec2 first{static_cast<float>(minX) + 0.5f, static_cast<float>(minY) + 0.5f};
    for (int y = minY; y <= maxY; ++y) {
        const Vec2 centre{first.x, static_cast<float>(y) + 0.5f};
        float w0 = edge(p1, p2, centre);
        float w1 = edge(p2, p0, centre);
        float w2 = edge(p0, p1, centre);
        Vec2 uv = (uv0 * w0 + uv1 * w1 + uv2 * w2) / area;
        std::uint8_t* texel =
            &target.texels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width) +
                            static_cast<std::size_t>(minX)) *
                           static_cast<std::size_t>(stride)];
        for (int x = minX; x <= maxX; ++x) {
            const bool inside = w0 >= 0.0f && w1 >= 0.0f && w2 >= 0.0f && (w0 != 0.0f || own12) &&
                                (w1 != 0.0f || own20) && (w2 != 0.0f || own01);
            if (inside) {
                pressTexel(texel, stride,
                           toUnorm8(sampleFirstChannel(stamp.texels, stamp.width, stamp.height,
                                                       stampStride, uv)));
            }
            w0 += step0.x;
            w1 += step1.x;
            w2 += step2.x;
            uv += uvAcross;
            texel += stride;
        }
    }
}

}  // namespace dw
