/*
 * Presses the same set of footprint stamps into a texture with GlesGpu and with HeadlessGpu and
 * compares the results byte by byte. pressWith holds the whole call sequence and sees only the Gpu
 * interface, so both backends get identical work. softDisc and stamps supply the same input on
 * each call, which leaves rasterising, filtering and blending as the sources of a difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "platform/canvas/HeadlessGpu.h"
#include "platform/gpu/GlesGpu.h"
#include "platform/gpu/Window.h"

namespace dw {
namespace {

constexpr int kPath = 256;
constexpr int kShape = 64;
constexpr const char* kStamp = "Test/Stamp";
constexpr const char* kStampShape = "_Stamp";

// A soft disc, empty at the rim, as footprint images are.
std::vector<std::uint8_t> softDisc() {
    std::vector<std::uint8_t> texels(kShape * kShape);
    for (int row = 0; row < kShape; ++row) {
        for (int column = 0; column < kShape; ++column) {
            // Each texel is sampled at its middle. Column 32, row 28 has a reach of about 0.019
            // and becomes 250, while the corner at column 0, row 0 has a reach above 1 and is
            // clamped to 0. Because v is centred on 0.45 and not 0.5, a backend that flipped the
            // image top to bottom would give different pixels.
            const float du = (static_cast<float>(column) + 0.5f) / kShape - 0.5f;
            const float dv = (static_cast<float>(row) + 0.5f) / kShape - 0.45f;
            const float reach = std::sqrt(du * du * 4.0f + dv * dv * 6.0f);
            texels[static_cast<std::size_t>(row * kShape + column)] =
                static_cast<std::uint8_t>(std::lround(std::clamp(1.0f - reach, 0.0f, 1.0f) * 255));
        }
    }
    return texels;
}

struct Stamp {
    Vec2 centre;
    Vec2 half;
};

// Prints of many sizes, overlapping and some beyond the texture's edge.
std::vector<Stamp> stamps() {
    // The fixed seed matters: this runs once for each backend and must give both the same list.
    // Braced initialisers are evaluated left to right, so the order of the draws from the engine
    // is fixed too.
    std::mt19937 engine(11);
    std::uniform_real_distribution<float> where(-0.05f, 1.05f);
    std::uniform_real_distribution<float> size(0.003f, 0.06f);
    std::vector<Stamp> made;
    for (int i = 0; i < 300; ++i) {
        made.push_back({{where(engine), where(engine)}, {size(engine), size(engine)}});
    }
    return made;
}

// Returns the path texture as four bytes per pixel. The shader is registered before findShader
// asks for it, and the culling and matrix changes are undone before the pixels are read.
std::vector<std::uint8_t> pressWith(Gpu& gpu) {
    const TextureId path = gpu.makeRenderTexture(kPath, kPath, ColorFormat::Rgba8, 16);
    gpu.makeResident(path);
    gpu.shaders().add(
        {.name = kStamp, .shading = QuadShading::StampMax, .textureProperty = kStampShape});
    const MaterialId footprint = gpu.makeMaterial(gpu.findShader(kStamp));
    gpu.setTexture(footprint, kStampShape,
                   gpu.makeTexture(kShape, kShape, ColorFormat::R8, softDisc()));
    gpu.setRenderTarget(path);
    gpu.pushMatrices();
    gpu.loadOrthographic();
    gpu.setInvertCulling(true);
    gpu.clear(true, true, Vec4{0.0f});
    EXPECT_TRUE(gpu.setPass(footprint, 0));
    gpu.beginQuads();
    // Signs and uvs are paired by index. The corner at (1, 1) gets uv (0, 0) and the one at (-1,
    // -1) gets (1, 1), so each print shows the image turned by half a turn.
    const Vec2 signs[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Stamp& stamp : stamps()) {
        for (int corner = 0; corner < 4; ++corner) {
            gpu.texCoord(uvs[corner]);
            gpu.vertex(Vec3{stamp.centre + stamp.half * signs[corner], 0.0f});
        }
    }
    gpu.end();
    gpu.setInvertCulling(false);
    gpu.popMatrices();
    std::vector<std::uint8_t> rgba;
    EXPECT_TRUE(gpu.readPixels(path, rgba));
    return rgba;
}

// Real GLES on SDL's offscreen driver, or on whatever SDL_VIDEODRIVER names (x11 under
// xvfb-run), against the CPU.
TEST(GpuBackends, PressTheSameFootprintsIntoThePathTexture) {
    // The last argument of 0 keeps a driver already set in the environment. This has to come
    // before the window is opened, because SDL picks its video driver when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    std::string error;
    auto window = Window::open(options, error);
    ASSERT_NE(window, nullptr) << error;
    GlesGpu gles;
    HeadlessGpu headless;
    const std::vector<std::uint8_t> drawn = pressWith(gles);
    const std::vector<std::uint8_t> rasterised = pressWith(headless);
    ASSERT_EQ(drawn.size(), rasterised.size());
    int lit = 0;
    int largest = 0;
    int differing = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const int difference = std::abs(int{drawn[i]} - int{rasterised[i]});
        largest = std::max(largest, difference);
        differing += difference > 1 ? 1 : 0;
        lit += drawn[i] != 0 ? 1 : 0;
    }
    // Without this, two blank textures would pass as equal.
    EXPECT_GT(lit, 20000) << "the stamps cover a good part of the texture";
    EXPECT_LE(largest, 2) << "filtering may round a little differently, never more";
    // The texture has 256 * 256 * 4 = 262144 channel bytes, so at most 261 of them may differ by
    // more than 1.
    EXPECT_LT(differing, static_cast<int>(drawn.size()) / 1000)
        << differing << " channels differ by more than 1";
}

}  // namespace
}  // namespace dw
