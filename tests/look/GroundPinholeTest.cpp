#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gpu/GlesGpu.h"
#include "snow/SnowShaders.h"
#include "support/SnowGroundGl.h"

namespace dw {
namespace {

using test_support::SnowGroundGl;

const std::filesystem::path kData = DRIFTWALK_SOURCE_DIR "/data";
// Appears nowhere in snow, shadow, print or the grey casters.
constexpr Vec4 kMagenta{1.0f, 0.0f, 1.0f, 1.0f};

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

struct GroundCamera {
    const char* name;
    Vec3 position;
    float pitch;  // degrees down from level, looking toward +z
    float fieldOfView;
};

struct PictureSize {
    int width;
    int height;
};

// The game's camera over the board, then moved as a shake, a tilt and a zoom would.
const GroundCamera kCameras[] = {
    {.name = "the game's", .position = {0.0f, 17.5f, -10.5f}, .pitch = 56.0f, .fieldOfView = 52.0f},
    {.name = "shaken", .position = {0.23f, 17.31f, -10.62f}, .pitch = 56.0f, .fieldOfView = 52.0f},
    {.name = "low", .position = {-1.7f, 9.0f, -16.0f}, .pitch = 31.0f, .fieldOfView = 60.0f},
    {.name = "high", .position = {2.1f, 30.0f, -4.0f}, .pitch = 77.0f, .fieldOfView = 45.0f},
};
const PictureSize kSizes[] = {
    {.width = 180, .height = 320}, {.width = 397, .height = 701}, {.width = 540, .height = 960}};

// Draws the ground of each shipped level as play does: its prints along the reference trails,
// its objects as grey boxes that throw shadows, so that cells of all three kinds merge into
// blocks of many sizes. The window's colour is magenta underneath: none of it may show inside
// the ground's outline.
class GroundPinholeTest : public SnowGroundGl {
protected:
    glm::ivec2 windowSize() const override { return {kSizes[2].width, kSizes[2].height}; }

    void SetUp() override {
        SnowGroundGl::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        const nlohmann::json game = readJson(kData / "scenes" / "Game.json");
        for (const nlohmann::json& object : game.at("objects")) {
            if (object.value("name", "") == "Ground") {
                const nlohmann::json& size = object.at("components").at("MeshRenderer").at("size");
                groundSize = {size[0].get<float>(), size[2].get<float>()};
            }
        }
        // The hand-made levels, then every tenth generated one and the last: they share the
        // field and its camera, and each picture costs as much under the sanitizers.
        constexpr std::size_t kHandMade = 17;
        const nlohmann::json& files = game.at("levels");
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (i < kHandMade || (i - kHandMade) % 10 == 0 || i + 1 == files.size()) {
                levels.push_back(files[i].get<std::string>());
            }
        }
    }

    static RenderFrame frameFrom(const GroundCamera& camera, PictureSize size) {
        RenderFrame frame;
        frame.width = size.width;
        frame.height = size.height;
        frame.cameraPosition = camera.position;
        const float pitch = glm::radians(camera.pitch);
        const Vec3 forward{0.0f, -std::sin(pitch), std::cos(pitch)};
        frame.view = glm::lookAt(camera.position, camera.position + forward, kWorldUp);
        frame.projection =
            glm::perspective(glm::radians(camera.fieldOfView),
                             static_cast<float>(size.width) / size.height, 0.3f, 200.0f);
        frame.clearColor = kMagenta;
        return frame;
    }

    // Whether the whole pixel (x, y), and a pixel's width around it, looks onto the ground.
    bool insideGround(const RenderFrame& frame, int x, int y) const {
        const Mat4 toWorld = glm::inverse(frame.projection * frame.view);
        for (const int dx : {-1, 2}) {
            for (const int dy : {-1, 2}) {
                const Vec2 ndc{2.0f * static_cast<float>(x + dx) / frame.width - 1.0f,
                               1.0f - 2.0f * static_cast<float>(y + dy) / frame.height};
                const Vec4 nearPoint = toWorld * Vec4{ndc, -1.0f, 1.0f};
                const Vec4 farPoint = toWorld * Vec4{ndc, 1.0f, 1.0f};
                const Vec3 from = Vec3{nearPoint} / nearPoint.w;
                const Vec3 to = Vec3{farPoint} / farPoint.w;
                if (!(from.y > 0.0f && to.y < 0.0f)) {
                    return false;
                }
                const Vec3 hit = from + (to - from) * (from.y / (from.y - to.y));
                if (!(std::abs(hit.x) < groundSize.x / 2 && std::abs(hit.z) < groundSize.y / 2)) {
                    return false;
                }
            }
        }
        return true;
    }

    Vec2 groundSize{0.0f};
    std::vector<std::string> levels;
};

TEST_F(GroundPinholeTest, NoPixelOfTheClearColourShowsThroughTheGroundOfAnyLevel) {
    ASSERT_GT(groundSize.x, 0.0f) << "the scene's Ground has a size";
    ASSERT_FALSE(levels.empty());
    GlesGpu gpu;
    SnowShaders::registerIn(gpu.shaders());
    const TextureId path = gpu.makeRenderTexture(256, 256, ColorFormat::Rgba8, 16);
    ASSERT_TRUE(gpu.makeResident(path));
    gpu.setRenderTarget(path);
    gpu.clear(true, true, Vec4{0.0f});
    int pictures = 0;
    for (const std::string& file : levels) {
        const nlohmann::json level = readJson(kData / file);
        // Prints in a band along each reference trail: the ground's local x = 0.5 - u.
        CoverageGrid prints;
        for (const nlohmann::json& trail : level.at("solution").at("trails")) {
            const nlohmann::json& points = trail.at("path");
            for (size_t point = 1; point < points.size(); ++point) {
                const Vec2 from{points[point - 1][0].get<float>(),
                                points[point - 1][1].get<float>()};
                const Vec2 to{points[point][0].get<float>(), points[point][1].get<float>()};
                for (int step = 0; step <= 8; ++step) {
                    const Vec2 at = glm::mix(from, to, static_cast<float>(step) / 8.0f);
                    const Vec2 uv = Vec2{0.5f} - at / groundSize;
                    prints.mark(uv - Vec2{0.01f}, uv + Vec2{0.01f});
                }
            }
        }
        std::vector<MeshDraw> casters;
        for (const nlohmann::json& object : level.at("objects")) {
            if (object.contains("position") && casters.size() < 40) {
                const nlohmann::json& at = object.at("position");
                casters.push_back(mesh("Box", {at[0].get<float>(), 0.4f, at[2].get<float>()},
                                       Vec3{0.6f, 0.8f, 0.6f}, {0.5f, 0.5f, 0.5f, 1.0f}));
            }
        }
        for (const GroundCamera& camera : kCameras) {
            for (const PictureSize size : kSizes) {
                RenderFrame frame = frameFrom(camera, size);
                frame.lightDirection = {-0.5f, -1.0f, 0.4f};
                frame.meshes = casters;
                SurfaceDraw ground = snowGround(1.0f, gpu.nativeTexture(path), &prints);
                ground.model = glm::scale(Mat4{1.0f}, {groundSize.x, 1.0f, groundSize.y});
                frame.surfaces.push_back(ground);
                // A frame of nothing first: whatever the window keeps under the ground is
                // magenta too, cleared or not.
                RenderFrame empty = frameFrom(camera, size);
                renderer->draw(empty);
                const Image image = draw(frame);
                ++pictures;
                int holes = 0;
                std::string first;
                for (int y = 1; y + 1 < size.height; ++y) {
                    for (int x = 1; x + 1 < size.width; ++x) {
                        const auto rgba = image.pixel(x, y);
                        if (rgba[0] == 255 && rgba[1] == 0 && rgba[2] == 255 &&
                            insideGround(frame, x, y)) {
                            if (holes++ < 5) {
                                first += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                            }
                        }
                    }
                }
                EXPECT_EQ(holes, 0) << file << ", " << camera.name << " camera, " << size.width
                                    << " x " << size.height << ": pinholes at" << first;
            }
        }
    }
    EXPECT_EQ(pictures, static_cast<int>(levels.size() * std::size(kCameras) * std::size(kSizes)));
}

}  // namespace
}  // namespace dw
