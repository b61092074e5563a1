// Immediate drawing into off-screen textures, as behaviours ask for it while a frame runs:
// shaders found by name, materials made from them or copied, textures bound to named
// properties, render textures, a matrix stack, culling inversion, clears and quads given
// vertex by vertex. The bookkeeping lives here; a backend (GLES, or the CPU for headless
// runs) owns the texels and does the drawing.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/CoverageGrid.h"
#include "platform/canvas/GpuHandles.h"
#include "platform/canvas/HandleTable.h"
#include "platform/canvas/ShaderRegistry.h"
#include "platform/math/Math.h"

namespace dw {

class Gpu {
public:
    Gpu();
    virtual ~Gpu() = default;
    Gpu(const Gpu&) = delete;
    Gpu& operator=(const Gpu&) = delete;

    // The shaders it knows, registered by the game at start-up, before anything is drawn.
    ShaderRegistry& shaders() { return shaders_; }
    const ShaderRegistry& shaders() const { return shaders_; }
    // None when no shader has that name.
    ShaderId findShader(std::string_view name) const { return shaders_.find(name); }
    const ShaderInfo* shader(ShaderId id) const { return shaders_.info(id); }
    // None when the shader (or the material copied) is none.
    MaterialId makeMaterial(ShaderId shader);
    MaterialId copyMaterial(MaterialId from);
    // The one material that every renderer drawn with this shader shares, made on first ask.
    MaterialId sharedMaterial(std::string_view shaderName);
    void releaseMaterial(MaterialId material);
    ShaderId shaderOf(MaterialId material) const;
    void setTexture(MaterialId material, std::string_view property, TextureId texture);
    TextureId texture(MaterialId material, std::string_view property) const;

    // A picture of `width` x `height` texels, rows from v = 0 up, 1 or 4 bytes per texel.
    virtual TextureId makeTexture(int width, int height, ColorFormat format,
                                  const std::vector<std::uint8_t>& texels) = 0;
    // Storage comes with `makeResident` (or the first time it is drawn into).
    virtual TextureId makeRenderTexture(int width, int height, ColorFormat format,
                                        int depthBits) = 0;
    virtual bool makeResident(TextureId texture) = 0;
    virtual void releaseTexture(TextureId texture) = 0;
    // RGBA, 8 bits a channel, rows from v = 0 up; false for a texture that is not there.
    virtual bool readPixels(TextureId texture, std::vector<std::uint8_t>& rgba) = 0;
    // The backend's own name for the texture (a GL texture), 0 when it has none.
    virtual std::uint32_t nativeTexture(TextureId /*texture*/) const { return 0; }
    // Where a render texture may show what was drawn into it since its colour was last
    // cleared; null when the backend does not keep track (then: anywhere).
    virtual const CoverageGrid* coverage(TextureId /*texture*/) const { return nullptr; }

    // Textures by a name of the caller's choosing, so that what is made once is found again.
    void nameTexture(TextureId texture, std::string_view name);
    TextureId findTexture(std::string_view name) const;

    // Where clears and quads go; none is the screen.
    virtual void setRenderTarget(TextureId texture) = 0;
    virtual void clear(bool depth, bool color, Vec4 colour) = 0;

    void pushMatrices();
    void popMatrices();
    // x and y from 0 to 1 cover the whole target, z from -1 to 1.
    void loadOrthographic();
    void setInvertCulling(bool inverted) { invertCulling_ = inverted; }
    bool invertCulling() const { return invertCulling_; }

    // Quads are drawn with the material of the last pass that could be selected; its textures
    // are read when the batch ends.
    bool setPass(MaterialId material, int pass);
    void beginQuads();
    void texCoord(Vec2 uv) { uv_ = uv; }
    void vertex(Vec3 position);
    // One quad: the four corners in drawing order with their texture coordinates, as four
    // `texCoord` and `vertex` calls would give.
    void quad(const std::array<Vec3, 4>& corners, const std::array<Vec2, 4>& uvs);
    // Up to `count` quads with the same texture coordinates, in one go: `visit(emit)` calls
    // `emit(corners)` for each (past `count`, the rest are left out). `visit` runs even when
    // nothing can be drawn (outside a batch), so a caller may do its other work in it.
    template <class Visit>
    void quads(std::size_t count, const std::array<Vec2, 4>& uvs, Visit visit);
    // Upright quads given by their centre and half-size: `visit(emit)` calls
    // `emit(centre, halfSize)` for each, meaning the corners (+x +y), (-x +y), (-x -y), (+x -y)
    // about the centre at z = 0, as `quads` would take them, or
    // `emit.fields(centreX, centreY, halfX, halfY, n)` for n of them kept field by field (the
    // same quads, copied several at a time). A backend that queues keeps the
    // two and works the corners out when it draws (as a vertex stage would); the others get
    // the corners now. Either way the same arithmetic, so the same pixels.
    template <class Visit>
    void centredQuads(std::size_t count, const std::array<Vec2, 4>& uvs, Visit visit);
    void end();

    // How many quads the batches of one frame hold without growing.
    void reserveQuads(std::size_t quads);

protected:
    // Clip-space position (x, y from -1 to 1) and texture coordinate of one vertex. Made
    // without zeroing, so that storage for them is taken and sized without a pass over it.
    struct QuadVertex {
        // Not "= default": resizing would zero them then.
        QuadVertex() {}
        QuadVertex(Vec2 clipAt, Vec2 uvAt) : clip(clipAt), uv(uvAt) {}
        Vec2 clip;
        Vec2 uv;
    };
    struct QuadPass {
        const ShaderInfo* shader = nullptr;
        TextureId stamp;
        // Which winding faces away, when the shader culls: true for counter-clockwise.
        bool cullCounterClockwise = false;
        // A batch of centred quads: each vertex holds one quad, its centre as `clip` and its
        // half-size as `uv`, to be drawn with these texture coordinates and this flat
        // transform (see `cornersOf`).
        bool centred = false;
        std::array<Vec2, 4> uvs{};
        Vec2 scale{1.0f};
        Vec2 offset{0.0f};
    };
    // The four vertices of one quad of a centred batch, as `quads` gives them.
    static std::array<QuadVertex, 4> cornersOf(const QuadPass& pass, const QuadVertex& centred) {
        const Vec2 c = centred.clip;
        const Vec2 h = centred.uv;
        return {QuadVertex{Vec2{c.x + h.x, c.y + h.y} * pass.scale + pass.offset, pass.uvs[0]},
                QuadVertex{Vec2{c.x - h.x, c.y + h.y} * pass.scale + pass.offset, pass.uvs[1]},
                QuadVertex{Vec2{c.x - h.x, c.y - h.y} * pass.scale + pass.offset, pass.uvs[2]},
                QuadVertex{Vec2{c.x + h.x, c.y - h.y} * pass.scale + pass.offset, pass.uvs[3]}};
    }
    virtual void drawQuads(const QuadPass& pass, const std::vector<QuadVertex>& vertices) = 0;
    virtual bool targetReady() const = 0;
    // Backends call this as a texture goes.
    void forgetTextureName(TextureId texture);

    // A backend that draws later, as a GPU works through its queue, turns recording on: each
    // batch then stays where it was sent, vertices [first, first + count) of
    // `recordedVertices()`, and goes to `recordQuads` instead of `drawQuads`. The vertices are
    // kept until the backend no longer `holdsRecorded()`; when a batch would outgrow their
    // storage, `drawRecorded` is asked to draw what came before it.
    void recordBatches() { recording_ = true; }
    // With recording on, centred quads are kept as centre and half-size (one vertex each).
    void recordCentredQuads() { recordingCentred_ = true; }
    const QuadVertex* recordedVertices() const { return batch_.data(); }
    virtual void recordQuads(const QuadPass& /*pass*/, std::size_t /*first*/,
                             std::size_t /*count*/) {}
    virtual bool holdsRecorded() const { return false; }
    virtual void drawRecorded() {}

private:
    // What a visitor of `centredQuads` is handed: `one(centre, halfSize)` for each quad.
    template <class One>
    struct EachCentred {
        One one;
        void operator()(Vec2 centre, Vec2 halfSize) { one(centre, halfSize); }
        void fields(const float* centreX, const float* centreY, const float* halfX,
                    const float* halfY, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i) {
                one(Vec2{centreX[i], centreY[i]}, Vec2{halfX[i], halfY[i]});
            }
        }
    };
    // The same, writing each quad into one vertex of a kept centred batch, up to `last`.
    // Copies share `out`, as the visitor may take it by value.
    struct CentredWriter {
        QuadVertex*& out;
        QuadVertex* last;
        void operator()(Vec2 centre, Vec2 halfSize) {
            if (out != last) {
                *out++ = QuadVertex{centre, halfSize};
            }
        }
        void fields(const float* __restrict centreX, const float* __restrict centreY,
                    const float* __restrict halfX, const float* __restrict halfY,
                    std::size_t count) {
            count = std::min(count, static_cast<std::size_t>(last - out));
            // Plain stores, field by field, so that several quads go in one instruction.
            QuadVertex* __restrict to = out;
            for (std::size_t i = 0; i < count; ++i) {
                to[i].clip.x = centreX[i];
                to[i].clip.y = centreY[i];
                to[i].uv.x = halfX[i];
                to[i].uv.y = halfY[i];
            }
            out += count;
        }
    };

    struct Material {
        ShaderId shader;
        std::vector<std::pair<std::string, TextureId>> textures;
        bool alive = true;
    };
    struct Matrices {
        Mat4 projection{1.0f};
        Mat4 modelView{1.0f};
    };

    void setTransform(const Mat4& transform);
    Vec2 toClip(Vec3 position) const;
    Vec2 projected(Vec3 position) const;
    // Room for `vertices` more: what was recorded before the current batch is drawn and the
    // batch moved to the front, or else the storage grows.
    void makeRoom(std::size_t vertices);
    // Plain quads or vertices sent into a batch of centred quads: the batch so far becomes
    // their corners.
    void expandCentredBatch();

    ShaderRegistry shaders_;
    HandleTable<Material, MaterialId> materials_;
    std::vector<std::pair<ShaderId, MaterialId>> shared_;
    std::vector<std::pair<std::string, TextureId>> names_;
    std::vector<Matrices> saved_;
    Matrices matrices_;
    Mat4 transform_{1.0f};
    // A transform that only scales and moves x and y (every 2D drawing) is applied as that.
    bool flat_ = true;
    Vec2 flatScale_{1.0f};
    Vec2 flatOffset_{0.0f};
    bool invertCulling_ = false;
    MaterialId pass_;
    bool inBatch_ = false;
    Vec2 uv_{0.0f};
    bool recording_ = false;
    bool recordingCentred_ = false;
    // The current batch holds centred quads, to be drawn with these texture coordinates and
    // the flat transform of when they came.
    bool centredBatch_ = false;
    std::array<Vec2, 4> centredUvs_{};
    Vec2 centredScale_{1.0f};
    Vec2 centredOffset_{0.0f};
    // Vertex storage, sized to its capacity: the first `used_` are the recorded batches and
    // then the current one, from `batchStart_`.
    std::vector<QuadVertex> batch_;
    std::size_t used_ = 0;
    std::size_t batchStart_ = 0;
};

// A flat transform gives w = 1 and leaves out only terms that are zero (so at most the sign
// of a zero result differs from the full product, which lands on the same pixel centre).
inline Vec2 Gpu::toClip(Vec3 position) const {
    if (flat_) {
        return Vec2{position.x, position.y} * flatScale_ + flatOffset_;
    }
    return projected(position);
}

inline void Gpu::quad(const std::array<Vec3, 4>& corners, const std::array<Vec2, 4>& uvs) {
    quads(1, uvs, [&corners](auto emit) { emit(corners); });
}

// In the header: a redraw of trails sends thousands a frame, and the transform is read once.
template <class Visit>
void Gpu::quads(std::size_t count, const std::array<Vec2, 4>& uvs, Visit visit) {
    if (!inBatch_) {
        count = 0;
    }
    if (centredBatch_ && count > 0) {
        expandCentredBatch();
    }
    if (count > 0 && batch_.size() - used_ < count * 4) {
        makeRoom(count * 4);
    }
    QuadVertex* const first = batch_.data() + used_;
    QuadVertex* const last = first + count * 4;
    QuadVertex* out = first;
    if (flat_) {
        const Vec2 scale = flatScale_;
        const Vec2 offset = flatOffset_;
        visit([&](const std::array<Vec3, 4>& corners) {
            if (out == last) {
                return;
            }
            for (std::size_t corner = 0; corner < 4; ++corner) {
                const Vec3 at = corners[corner];
                out[corner] = QuadVertex{Vec2{at.x, at.y} * scale + offset, uvs[corner]};
            }
            out += 4;
        });
    } else {
        visit([&](const std::array<Vec3, 4>& corners) {
            if (out == last) {
                return;
            }
            for (std::size_t corner = 0; corner < 4; ++corner) {
                out[corner] = QuadVertex{projected(corners[corner]), uvs[corner]};
            }
            out += 4;
        });
    }
    if (out != first) {
        used_ += static_cast<std::size_t>(out - first);
        uv_ = uvs[3];
    }
}

template <class Visit>
void Gpu::centredQuads(std::size_t count, const std::array<Vec2, 4>& uvs, Visit visit) {
    const bool batchEmpty = used_ == batchStart_;
    const bool keep =
        inBatch_ && count > 0 && recording_ && recordingCentred_ && flat_ &&
        (batchEmpty || (centredBatch_ && uvs == centredUvs_ && flatScale_ == centredScale_ &&
                        flatOffset_ == centredOffset_));
    if (!keep) {
        quads(count, uvs, [&visit](auto emit) {
            const auto one = [&emit](Vec2 c, Vec2 h) {
                emit(std::array<Vec3, 4>{
                    Vec3{c.x + h.x, c.y + h.y, 0.0f}, Vec3{c.x - h.x, c.y + h.y, 0.0f},
                    Vec3{c.x - h.x, c.y - h.y, 0.0f}, Vec3{c.x + h.x, c.y - h.y, 0.0f}});
            };
            // Named, as the browser's compiler deduces no aggregate's template arguments.
            visit(EachCentred<decltype(one)>{one});
        });
        return;
    }
    centredBatch_ = true;
    centredUvs_ = uvs;
    centredScale_ = flatScale_;
    centredOffset_ = flatOffset_;
    if (batch_.size() - used_ < count) {
        makeRoom(count);
    }
    QuadVertex* const first = batch_.data() + used_;
    QuadVertex* out = first;
    visit(CentredWriter{out, first + count});
    used_ += static_cast<std::size_t>(out - first);
}

}  // namespace dw
