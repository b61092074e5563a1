#include <algorithm>
#include <cstdlib>

#include "platform/gpu/GlesGpu.h"
#include "support/SnowGroundGl.h"

namespace dw {
namespace {

using test_support::SnowGroundGl;

constexpr Vec4 kBlue{0.22f, 0.5f, 0.95f, 1.0f};
constexpr float kGround = 12.0f;

// The largest difference of any channel of any pixel between two pictures of one size.
int largestDifference(const Image& a, const Image& b) {
    int largest = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
        largest = std::max(largest, std::abs(static_cast<int>(a.rgba[i]) - b.rgba[i]));
    }
    return largest;
}

class GroundCellsTest : public SnowGroundGl {
protected:
    void SetUp() override {
        SnowGroundGl::SetUp();
        gpu = std::make_unique<GlesGpu>();
        SnowShaders::registerIn(gpu->shaders());
        path = gpu->makeRenderTexture(256, 256, ColorFormat::Rgba8, 16);
        ASSERT_TRUE(gpu->makeResident(path));
        footprint = gpu->makeMaterial(gpu->findShader(SnowShaders::kFootprint));
        // A soft round print, empty at its rim.
        std::vector<std::uint8_t> soft(16 * 16, 0);
        for (int row = 0; row < 16; ++row) {
            for (int column = 0; column < 16; ++column) {
                const float dx = (static_cast<float>(column) - 7.5f) / 7.5f;
                const float dy = (static_cast<float>(row) - 7.5f) / 7.5f;
                const float fall = std::clamp(1.0f - (dx * dx + dy * dy), 0.0f, 1.0f);
                soft[static_cast<size_t>(row * 16 + column)] =
                    static_cast<std::uint8_t>(fall * 255.0f);
            }
        }
        gpu->setTexture(footprint, SnowShaders::kFootprintShape,
                        gpu->makeTexture(16, 16, ColorFormat::R8, soft));
    }

    // Presses a print of half size `half` (texture coordinates) at each centre, after a clear.
    void press(const std::vector<Vec2>& centres, float half) {
        gpu->setRenderTarget(path);
        gpu->pushMatrices();
        gpu->loadOrthographic();
        gpu->clear(true, true, Vec4{0.0f});
        ASSERT_TRUE(gpu->setPass(footprint, 0));
        gpu->beginQuads();
        const Vec2 corners[4] = {{half, half}, {-half, half}, {-half, -half}, {half, -half}};
        const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (Vec2 centre : centres) {
            for (int corner = 0; corner < 4; ++corner) {
                gpu->texCoord(uvs[corner]);
                gpu->vertex(Vec3{centre + corners[corner], 0.0f});
            }
        }
        gpu->end();
        gpu->popMatrices();
        gpu->setRenderTarget({});
    }

    // Stickmen mid-stride and a box, the sun low from the side so their shadows fall long.
    RenderFrame walkers() const {
        RenderFrame frame = frameLookingAtOrigin();
        frame.lightDirection = {-1.2f, -1.0f, 0.5f};
        frame.surfaces.push_back(snowGround(kGround));
        for (int index = 0; index < 4; ++index) {
            MeshDraw man = mesh("Stickman", {-3.0f + 1.7f * static_cast<float>(index), 0.0f, 0.5f},
                                Vec3{1.5f}, kBlue);
            man.walkPhase = 1.57f + static_cast<float>(index);
            man.walkAmount = 1.0f;
            frame.meshes.push_back(man);
        }
        frame.meshes.push_back(mesh("Box", {2.0f, 0.5f, -2.0f}, Vec3{1.0f}, kBlue));
        return frame;
    }

    std::unique_ptr<GlesGpu> gpu;
    TextureId path;
    MaterialId footprint;
};

TEST_F(GroundCellsTest, SnowShadedByCellsLooksAsSnowShadedInFullEverywhere) {
    // Prints on cell corners and edges, next to the walkers and off in the open, and one in
    // front of them where no shadow reaches.
    const float cell = 1.0f / CoverageGrid::kCells;
    press({{0.5f, 0.5f},
           {20.0f * cell, 33.0f * cell},
           {0.3f, 0.55f + 0.5f * cell},
           {0.7f, 0.4f},
           {0.67f, 0.71f}},
          0.02f);
    RenderFrame frame = walkers();
    frame.surfaces[0].texture = gpu->nativeTexture(path);
    frame.surfaces[0].coverage = gpu->coverage(path);
    ASSERT_NE(frame.surfaces[0].coverage, nullptr);
    const Image sorted = draw(frame);
    const std::array<int, kGroundShadings> cells = layer->cells();
    EXPECT_GT(cells[static_cast<size_t>(GroundShading::Plain)], 0);
    EXPECT_GT(cells[static_cast<size_t>(GroundShading::Shaded)], 0);
    EXPECT_GT(cells[static_cast<size_t>(GroundShading::PressedInSun)], 0);
    EXPECT_GT(cells[static_cast<size_t>(GroundShading::Pressed)], 0);

    // Not knowing where the prints are, every cell takes the full shading.
    frame.surfaces[0].coverage = nullptr;
    const Image full = draw(frame);
    EXPECT_EQ(layer->cells(), (std::array<int, kGroundShadings>{
                                  0, 0, 0, cells[0] + cells[1] + cells[2] + cells[3]}));
    EXPECT_LE(largestDifference(sorted, full), 2);
}

TEST_F(GroundCellsTest, PrintsMarkTheirCellsUntilTheTextureIsCleared) {
    press({{0.25f, 0.75f}}, 0.01f);
    const CoverageGrid* coverage = gpu->coverage(path);
    ASSERT_NE(coverage, nullptr);
    const int column = static_cast<int>(0.25f * CoverageGrid::kCells);
    const int row = static_cast<int>(0.75f * CoverageGrid::kCells);
    EXPECT_TRUE(coverage->marked(column, row));
    EXPECT_FALSE(coverage->marked(column + 4, row)) << "a print marks only the cells it reaches";
    EXPECT_FALSE(coverage->marked(column, row - 4));

    // Untouched snow: nothing marked, and the whole ground takes the plain shading.
    press({}, 0.01f);
    EXPECT_TRUE(coverage->empty());
    RenderFrame frame = walkers();
    frame.meshes.clear();
    frame.surfaces[0].texture = gpu->nativeTexture(path);
    frame.surfaces[0].coverage = coverage;
    draw(frame);
    const std::array<int, kGroundShadings> plain = layer->cells();
    EXPECT_GT(plain[static_cast<size_t>(GroundShading::Plain)], 0);
    EXPECT_EQ(plain[static_cast<size_t>(GroundShading::Shaded)], 0);
    EXPECT_EQ(plain[static_cast<size_t>(GroundShading::PressedInSun)], 0);
    EXPECT_EQ(plain[static_cast<size_t>(GroundShading::Pressed)], 0);
}

TEST_F(GroundCellsTest, AViewWiderThanThePlaneFindsSnowPastItsSides) {
    // Looking far over a plane narrower than the view's top edge: its top corners lie past the
    // plane's sides, where a landscape screen would show the sky.
    RenderFrame frame = frameLookingAtOrigin();
    frame.cameraPosition = {0.0f, 10.0f, -2.0f};
    frame.view = glm::lookAt(frame.cameraPosition, Vec3{0.0f, 0.0f, 1.0f}, kWorldUp);
    const float size = 6.0f;
    frame.surfaces.push_back(snowGround(size));
    // The plane's far corners show inside the picture, below its top edge.
    for (const float side : {-0.5f, 0.5f}) {
        const Vec4 clip =
            frame.projection * frame.view * Vec4{side * size, 0.0f, size * 0.5f, 1.0f};
        ASSERT_LT(std::abs(clip.x / clip.w), 1.0f);
        ASSERT_LT(clip.y / clip.w, 1.0f);
    }
    const Image image = draw(frame);
    const Vec3 snow = colorAt(image, pixelOf(frame, Vec3{0.0f, 0.0f, size * 0.4f}));
    for (const glm::ivec2 corner : {glm::ivec2{0, 0}, glm::ivec2{kWidth - 1, 0}}) {
        const Vec3 seen = colorAt(image, corner);
        EXPECT_LT(glm::distance(seen, snow), 24.0f)
            << "pixel " << corner.x << "," << corner.y << " is " << seen.r << " " << seen.g << " "
            << seen.b << ", the snow beside it " << snow.r << " " << snow.g << " " << snow.b;
    }
}

}  // namespace
}  // namespace dw
