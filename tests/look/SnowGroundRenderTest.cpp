/*
 * Renders small frames with a snow ground and judges them by the pixels that come back, mostly by
 * comparing two pictures that differ in one thing. A test builds a RenderFrame, projects the world
 * points it cares about to pixels with pixelOf, draws, and compares colours there with margins
 * instead of exact values. The footprint test also paints the trail texture itself through a
 * GlesGpu before the ground samples it. The last test draws nothing: it calls the layer's prepare
 * and looks at which ground was chosen.
 */
#include <numbers>

#include "platform/gpu/GlesGpu.h"
#include "support/SnowGroundGl.h"

namespace dw {
namespace {

using test_support::SnowGroundGl;

// Blue and red differ strongly in the r and b channels, so a test can recognise a mesh by channel
// differences even after shading has changed its brightness.
constexpr Vec4 kBlue{0.22f, 0.5f, 0.95f, 1.0f};
constexpr Vec4 kRed{0.93f, 0.27f, 0.25f, 1.0f};

class SnowGroundRenderTest : public SnowGroundGl {
protected:
    // Ground, a blue stickman on the left of the origin, a red box on its right. The sun comes
    // from +x so the box's shadow falls toward the origin, in open view.
    RenderFrame tinyScene(bool withBox) const {
        RenderFrame frame = frameLookingAtOrigin();
        frame.lightDirection = {-1.5f, -1.0f, 0.0f};
        addSnowGround(frame, 20.0f);
        frame.meshes.push_back(mesh("Stickman", {-1.5f, 0.0f, 0.0f}, Vec3{2.0f}, kBlue));
        // Leaving out the box changes nothing else, which makes the two variants a fair pair for
        // measuring its shadow.
        if (withBox) {
            frame.meshes.push_back(mesh("Box", {1.5f, 0.5f, 0.0f}, Vec3{1.0f}, kRed));
        }
        return frame;
    }
};

TEST_F(SnowGroundRenderTest, DrawsGroundStickmanBoxAndInterfaceWhereTheyStand) {
    RenderFrame frame = tinyScene(true);
    UiItem panel;
    panel.rect = {{20.0f, 8.0f}, {140.0f, 40.0f}, {0.1f, 0.15f, 0.3f, 1.0f}, 8.0f};
    UiItem label;
    label.kind = UiItem::Kind::Text;
    label.text.text = "LEVEL 1";
    // The middle of the panel, whose corners are (20, 8) and (140, 40).
    label.text.anchor = {80.0f, 24.0f};
    label.text.pixelHeight = 20.0f;
    frame.ui = {panel, label};
    Image image = draw(frame);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    // Open snow: the stickman and the box stand at z = 0, and the light has no z part to carry
    // their shadows here.
    Vec3 snow = colorAt(image, pixelOf(frame, {0.0f, 0.0f, -3.0f}));
    EXPECT_GT(snow.r, 180.0f);
    EXPECT_GT(snow.g, 180.0f);
    EXPECT_GE(snow.b, snow.r) << "snow is white with a cold tint";

    Vec3 stickman = colorAt(image, pixelOf(frame, {-1.5f, 1.1f, 0.0f}));
    EXPECT_GT(stickman.b, stickman.r + 60.0f);
    EXPECT_GT(stickman.b, stickman.g + 20.0f);

    Vec3 box = colorAt(image, pixelOf(frame, {1.5f, 0.5f, 0.0f}));
    EXPECT_GT(box.r, box.g + 60.0f);
    EXPECT_GT(box.r, box.b + 60.0f);

    // A spot near the panel's lower left corner. Its colour is the panel's own times 255: 0.3
    // gives 76.5 and 0.1 gives 25.5, hence 77 and 26 within 1.
    Vec3 panelColor = colorAt(image, {25, 35});
    EXPECT_NEAR(panelColor.b, 77.0f, 1.0f);
    EXPECT_NEAR(panelColor.r, 26.0f, 1.0f);
    // Counts bright pixels in the measured box of the text, centred on its anchor. The panel
    // behind has no channel above about 77, so what passes 150 comes from the letters.
    Vec2 textSize = renderer->measureText(label.text);
    int textPixels = 0;
    for (int y = static_cast<int>(24.0f - textSize.y / 2); y < 24.0f + textSize.y / 2; ++y) {
        for (int x = static_cast<int>(80.0f - textSize.x / 2); x < 80.0f + textSize.x / 2; ++x) {
            textPixels += brightness(colorAt(image, {x, y})) > 150.0f ? 1 : 0;
        }
    }
    EXPECT_GT(textPixels, 30);
}

TEST_F(SnowGroundRenderTest, TheBoxCastsItsShadowOnTheSnow) {
    RenderFrame lit = tinyScene(false);
    RenderFrame shaded = tinyScene(true);
    // Straight down the sunlight from the box's centre to the ground.
    glm::ivec2 shadow = pixelOf(shaded, {0.75f, 0.0f, 0.0f});
    // The shadow pixel is where the light from the box's centre lands: falling 0.5 takes half of
    // (-1.5, -1, 0), so x goes from 1.5 to 0.75, just outside the box's side at x = 1. This second
    // point lies out of the shadow and must look the same in both pictures.
    glm::ivec2 open = pixelOf(shaded, {0.0f, 0.0f, -3.0f});
    Image without = draw(lit);
    Image with = draw(shaded);
    EXPECT_LT(brightness(colorAt(with, shadow)), brightness(colorAt(without, shadow)) - 20.0f);
    EXPECT_NEAR(brightness(colorAt(with, open)), brightness(colorAt(without, open)), 2.0f);
    EXPECT_GT(colorAt(with, shadow).b, colorAt(with, shadow).r) << "shadows on snow are blue";
}

TEST_F(SnowGroundRenderTest, FootprintsPressIntoTheSnowWhereTheirTexturePointsAre) {
    RenderFrame frame = frameLookingAtOrigin();
    frame.lightDirection = {0.0f, -1.0f, 0.0f};
    addSnowGround(frame, 10.0f);
    glm::ivec2 print = pixelOf(frame, {-2.0f, 0.0f, -3.0f});
    // The same spot on the other side of x = 0. A print that showed up here would mean the ground
    // reads u the wrong way round.
    glm::ivec2 mirror = pixelOf(frame, {2.0f, 0.0f, -3.0f});
    Image clean = draw(frame);

    GlesGpu gpu;
    // The shaders must be registered before findShader can look up the footprint one below.
    SnowShaders::registerIn(gpu.shaders());
    const TextureId path = gpu.makeRenderTexture(256, 256, ColorFormat::Rgba8, 16);
    ASSERT_TRUE(gpu.makeResident(path));
    const MaterialId footprint = gpu.makeMaterial(gpu.findShader(SnowShaders::kFootprint));
    // A solid print with an empty rim.
    std::vector<std::uint8_t> solid(16 * 16, 0);
    // Texels 2 to 13 of 16 are filled, which leaves two empty ones on each side.
    for (int row = 2; row < 14; ++row) {
        for (int column = 2; column < 14; ++column) {
            solid[static_cast<size_t>(row * 16 + column)] = 255;
        }
    }
    gpu.setTexture(footprint, SnowShaders::kFootprintShape,
                   gpu.makeTexture(16, 16, ColorFormat::R8, solid));
    // u = 0.5 - x / width and v = 0.5 - z / depth put the stamp's centre under (-2, 0, -3).
    auto press = [&](bool withStamp) {
        gpu.setRenderTarget(path);
        gpu.pushMatrices();
        gpu.loadOrthographic();
        // Each press starts from an empty texture, so it holds just the stamps of the latest call,
        // and a press without a stamp wipes the earlier print.
        gpu.clear(true, true, Vec4{0.0f});
        ASSERT_TRUE(gpu.setPass(footprint, 0));
        gpu.beginQuads();
        if (withStamp) {
            // For the point (-2, 0, -3) on a ground 10 wide, u = 0.5 + 0.2 = 0.7 and v = 0.5 + 0.3
            // = 0.8. A half side of 0.06 covers 1.2 units of ground, enough to surround the
            // sampled pixel.
            const Vec2 centre{0.7f, 0.8f};
            const float half = 0.06f;
            const Vec2 corners[4] = {{half, half}, {-half, half}, {-half, -half}, {half, -half}};
            const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int corner = 0; corner < 4; ++corner) {
                gpu.texCoord(uvs[corner]);
                gpu.vertex(Vec3{centre + corners[corner], 0.0f});
            }
        }
        gpu.end();
        gpu.popMatrices();
    };
    press(true);
    // The ground refers to the render texture itself, so the later press(false) changes what it
    // shows without another change to the frame.
    frame.surfaces[0].texture = gpu.nativeTexture(path);
    Image pressed = draw(frame);
    EXPECT_LT(brightness(colorAt(pressed, print)), brightness(colorAt(clean, print)) - 15.0f);
    EXPECT_NEAR(brightness(colorAt(pressed, mirror)), brightness(colorAt(clean, mirror)), 1.0f);

    // Trails switched off: nothing presses the texture again, and the ground keeps the prints.
    Image kept = draw(frame);
    EXPECT_NEAR(brightness(colorAt(kept, print)), brightness(colorAt(pressed, print)), 1.0f);
    // Redrawn with no stamps: the snow is clean again.
    press(false);
    Image redrawn = draw(frame);
    EXPECT_NEAR(brightness(colorAt(redrawn, print)), brightness(colorAt(clean, print)), 1.0f);
}

// Width in pixels of the blue run across one row of the picture.
int blueSpan(const Image& image, int row) {
    // Stays -1 until a blue column is met, so a row without blue gives 0. Gaps count as part of
    // the span: blue at columns 40 and 59 alone gives 20, which is how legs standing apart measure
    // wider.
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width; ++x) {
        auto rgba = image.pixel(x, row);
        if (rgba[2] > rgba[0] + 60) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

TEST_F(SnowGroundRenderTest, WalkingStickmanSwingsItsLegsApart) {
    RenderFrame frame = frameLookingAtOrigin();
    // Seen from its side, standing legs overlap; walking legs scissor apart.
    frame.cameraPosition = {6.0f, 1.0f, 0.0f};
    frame.view = glm::lookAt(frame.cameraPosition, Vec3{0.0f, 1.0f, 0.0f}, kWorldUp);
    // Grey has equal channels, so the background cannot pass blueSpan's test of b against r.
    frame.clearColor = {0.5f, 0.5f, 0.5f, 1.0f};
    MeshDraw man = mesh("Stickman", Vec3{0.0f}, Vec3{2.0f}, kBlue);
    frame.meshes.push_back(man);
    int shinRow = pixelOf(frame, {0.0f, 0.44f, 0.0f}).y;
    // The head serves as the control: its width must stay within 2 pixels, so the wider shin row
    // comes from the legs and not from the whole figure growing.
    int headRow = pixelOf(frame, {0.0f, 1.75f, 0.0f}).y;
    Image standing = draw(frame);
    frame.meshes[0].walkPhase = std::numbers::pi_v<float> / 2.0f;
    frame.meshes[0].walkAmount = 1.0f;
    Image walking = draw(frame);
    EXPECT_GT(blueSpan(standing, shinRow), 0);
    EXPECT_GT(blueSpan(walking, shinRow), blueSpan(standing, shinRow) * 2);
    EXPECT_NEAR(blueSpan(walking, headRow), blueSpan(standing, headRow), 2);
}

TEST_F(SnowGroundRenderTest, SeeThroughMeshesBlendOverTheSnow) {
    RenderFrame frame = frameLookingAtOrigin();
    addSnowGround(frame, 20.0f);
    frame.meshes.push_back(mesh("Box", {0.0f, 0.05f, 0.0f}, {2.0f, 0.1f, 2.0f}, kRed));
    // The box is 0.1 high and centred at 0.05, so this point is on its top face.
    glm::ivec2 centre = pixelOf(frame, {0.0f, 0.1f, 0.0f});
    Vec3 opaque = colorAt(draw(frame), centre);
    frame.meshes[0].color.a = 0.5f;
    Vec3 blended = colorAt(draw(frame), centre);
    EXPECT_GT(blended.g, opaque.g + 40.0f) << "the white snow shows through";
    EXPECT_GT(blended.r, blended.b) << "and is tinted red";
}

TEST_F(SnowGroundRenderTest, OfSeveralGroundsOneThatShowsPrintsIsDrawnBeforeAPlainOne) {
    RenderFrame frame = frameLookingAtOrigin();
    // The surface below keeps a pointer to this, so it has to outlive the prepare calls.
    const ShaderInfo other{.name = "Test/Other",
                           .shading = QuadShading::None,
                           .textureProperty = "_Tex",
                           .cullsBackFaces = false,
                           .use = ShaderUse::Surface};
    // Takes the surface by value and sets the height in the translation column of its matrix. The
    // different heights tell the grounds apart through groundHeight.
    auto at = [](SurfaceDraw ground, float height) {
        ground.model[3].y = height;
        return ground;
    };
    SurfaceDraw notSnow = at(snowGround(10.0f, 7), 4.0f);
    notSnow.shader = &other;
    frame.surfaces = {notSnow, at(snowGround(10.0f), 1.0f), at(snowGround(10.0f, 5), 2.0f),
                      at(snowGround(10.0f), 3.0f)};
    FrameSetup setup;
    layer->prepare(frame, setup);
    ASSERT_TRUE(layer->ground().has_value());
    EXPECT_EQ(layer->ground()->texture, 5u);
    EXPECT_FLOAT_EQ(setup.groundHeight, 2.0f) << "the meshes' occlusion fades up from it";

    // Removes the ground with texture 5. The plain ones at heights 1 and 3 remain, after the
    // surface that is not snow.
    frame.surfaces.erase(frame.surfaces.begin() + 2);
    layer->prepare(frame, setup);
    ASSERT_TRUE(layer->ground().has_value());
    EXPECT_EQ(layer->ground()->texture, 0u) << "plain snow";
    EXPECT_FLOAT_EQ(setup.groundHeight, 1.0f) << "the first of the plain ones";

    frame.surfaces = {notSnow};
    // Clears the height 1 left by the previous call, so the zero expected below cannot be confused
    // with an old value.
    setup = {};
    layer->prepare(frame, setup);
    EXPECT_FALSE(layer->ground().has_value()) << "another layer's surface is not snow";
    EXPECT_FLOAT_EQ(setup.groundHeight, 0.0f);
}

}  // namespace
}  // namespace dw
