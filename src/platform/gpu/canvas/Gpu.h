// Immediate drawing into off-screen textures, as behaviours ask for it while a frame runs:
// shaders found by name, materials made from them or copied, textures bound to named
// properties, render textures, a matrix stack, culling inversion, clears and quads given
// vertex by vertex. The bookkeeping lives here; a backend (GLES, or the CPU for headless
// runs) owns the texels and does the drawing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gpu/canvas/GpuHandles.h"
#include "platform/gpu/canvas/GpuShaders.h"
#include "platform/math/Math.h"

namespace dw {

class Gpu {
public:
    Gpu();
    virtual ~Gpu() = default;
    Gpu(const Gpu&) = delete;
    Gpu& operator=(const Gpu&) = delete;

    // None when no shader has that name.
    ShaderId findShader(std::string_view name) const;
    const ShaderInfo* shader(ShaderId id) const;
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
    void end();

    // How many quad vertices the batch holds without growing.
    void reserveQuads(std::size_t quads) { batch_.reserve(quads * 4); }

protected:
    // Clip-space position (x, y from -1 to 1) and texture coordinate of one vertex.
    struct QuadVertex {
        Vec2 clip;
        Vec2 uv;
    };
    struct QuadPass {
        const ShaderInfo* shader = nullptr;
        TextureId stamp;
        // Which winding faces away, when the shader culls: true for counter-clockwise.
        bool cullCounterClockwise = false;
    };
    virtual void drawQuads(const QuadPass& pass, const std::vector<QuadVertex>& vertices) = 0;
    virtual bool targetReady() const = 0;
    // Backends call this as a texture goes.
    void forgetTextureName(TextureId texture);

private:
    struct Material {
        ShaderId shader;
        std::vector<std::pair<std::string, TextureId>> textures;
        bool alive = true;
    };
    struct Matrices {
        Mat4 projection{1.0f};
        Mat4 modelView{1.0f};
    };

    const Material* material(MaterialId id) const;
    MaterialId add(Material made);

    std::vector<Material> materials_;
    std::vector<std::pair<ShaderId, MaterialId>> shared_;
    std::vector<std::pair<std::string, TextureId>> names_;
    std::vector<Matrices> saved_;
    Matrices matrices_;
    Mat4 transform_{1.0f};
    bool invertCulling_ = false;
    MaterialId pass_;
    bool inBatch_ = false;
    Vec2 uv_{0.0f};
    std::vector<QuadVertex> batch_;
};

}  // namespace dw
