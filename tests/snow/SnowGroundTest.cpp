/*
 * Runs the snow ground inside a real runtime and scene, and checks both its bookkeeping and the
 * pixels it leaves in the path texture. Each fixture builds the scene before the first frame,
 * since the ground reads its renderer, target and board once frames run. Tests then set the
 * board's two player counts, advance whole frames and look at the stamps, the texture and the on
 * and block states. Unequal counts schedule a switch-off one second later, and equal counts bring
 * the trails back.
 */
#include <gtest/gtest.h>

#include "level/LevelStart.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/MeshRenderer.h"
#include "snow/SnowGround.h"
#include "snow/SnowShaders.h"
#include "support/FrameTime.h"

namespace dw {
namespace {

using test_support::kFrame;
// Side of the square path texture in texels, used to turn texture coordinates into texel indexes.
constexpr int kPath = SnowGround::kPathSize;

// A ground 10 wide and 20 deep at the origin, the board it watches (its own rules off: the
// tests set the counts) and one foot tracker on an object without a renderer at (2, 0, -4).
class SnowGroundScene : public testing::Test {
protected:
    // The shaders are registered before any object names one. The renderer is optional because one
    // fixture tests the ground without it.
    void SetUp() override {
        SnowShaders::registerIn(runtime.gpu().shaders());
        Scene& scene = runtime.scene();
        const SceneObject boardObject = scene.create("Board");
        board = &scene.add<LevelStart>(boardObject);
        board->setEnabled(false);
        board->allPlayers = 1;
        ground = scene.create("Ground");
        // The ground's width and depth in world units set the stamp scale: 1/10 across and 1/20
        // along.
        if (withRenderer) {
            MeshRenderer& renderer = scene.add<MeshRenderer>(ground);
            renderer.mesh = "Snow";
            renderer.shader = SnowShaders::kSnowGround;
            renderer.size = {10.0f, 0.02f, 20.0f};
        }
        foot = scene.create("Foot");
        foot.setPosition({2.0f, 0.0f, -4.0f});
        snow = &scene.add<SnowGround>(ground);
        snow->levelStart.object = boardObject;
        snow->snowGroundAdvance[0].targetObject = foot;
        snow->snowGroundAdvance[0].snowShapeName = "Boot";
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.frame(kFrame);
        }
    }

    // Looked up on every call, so it stays right after a test adds another tracker to the list.
    FootInfo& tracker() { return snow->snowGroundAdvance[0]; }

    // A foot the size of a boot (its renderer gives the size, switched off it draws nothing),
    // for tests that only count: small prints are quick to press.
    void bootSizedFoot() {
        MeshRenderer& renderer = runtime.scene().add<MeshRenderer>(foot);
        renderer.size = {0.2f, 0.01f, 0.3f};
        renderer.setEnabled(false);
    }

    // Reads the texture back as four bytes per texel. If the read fails, the expectation records
    // it and the caller gets whatever the vector then holds.
    std::vector<std::uint8_t> pathTexels() {
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(runtime.gpu().readPixels(snow->pathTexture(), rgba));
        return rgba;
    }

    bool withRenderer = true;
    Runtime runtime;
    LevelStart* board = nullptr;
    SceneObject ground;
    SceneObject foot;
    SnowGround* snow = nullptr;
};

TEST_F(SnowGroundScene, SizesStampsByTheGroundAndLaysTheWorkedExampleStamp) {
    frames(1);
    EXPECT_EQ(snow->uvsize(), Vec2(10.0f, 20.0f));
    EXPECT_NEAR(tracker().boundScale.x, 0.1f, 1e-6f);
    EXPECT_NEAR(tracker().boundScale.y, 0.05f, 1e-6f);
    ASSERT_EQ(tracker().posList.size(), 1u);
    const PosInfo& stamp = tracker().posList[0];
    // The foot at x = 2, z = -4 lands at u = 0.5 - 2 * 0.1 = 0.3 and v = 0.5 + 4 * 0.05 = 0.7.
    // With no renderer on the foot, the half size is the bound scale, 0.1 by 0.05, which gives
    // these corners.
    const Vec2 corners[4] = {{0.4f, 0.75f}, {0.2f, 0.75f}, {0.2f, 0.65f}, {0.4f, 0.65f}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(stamp.verts()[i].x, corners[i].x, 1e-5f) << "corner " << i;
        EXPECT_NEAR(stamp.verts()[i].y, corners[i].y, 1e-5f) << "corner " << i;
    }
}

TEST_F(SnowGroundScene, PressesFootprintTexelsUnderTheLiveStampsAndNowhereElse) {
    frames(1);
    const std::vector<std::uint8_t> rgba = pathTexels();
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(kPath * kPath * 4));
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < kPath; ++y) {
        for (int x = 0; x < kPath; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * kPath + x) * 4;
            const bool lit = rgba[at] != 0 || rgba[at + 3] != 0;
            // Adding half a texel tests the texel's centre, so an edge texel counts as inside when
            // its centre lies under the stamp.
            const float u = (static_cast<float>(x) + 0.5f) / kPath;
            const float v = (static_cast<float>(y) + 0.5f) / kPath;
            const bool under = u > 0.2f && u < 0.4f && v > 0.65f && v < 0.75f;
            (under ? inside : outside) += lit ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 150) << "a boot print fills the middle of its 51 x 26 texels";
    EXPECT_EQ(outside, 0);
    // The image's v axis runs toward smaller path v: its heel (image v 0.3) lies near the top.
    auto texel = [&](float u, float v) {
        return rgba[(static_cast<std::size_t>(v * kPath) * kPath +
                     static_cast<std::size_t>(u * kPath)) *
                    4];
    };
    // The stamp is 0.1 high in path v with its top at 0.75, so image v maps to 0.75 - 0.1 * v. The
    // three samples are therefore image rows 0.3, 0.62 and 0.41, in the middle column.
    EXPECT_EQ(texel(0.3f, 0.75f - 0.03f), 255) << "heel";
    EXPECT_EQ(texel(0.3f, 0.75f - 0.062f), 255) << "sole";
    EXPECT_LT(texel(0.3f, 0.75f - 0.041f), 60) << "arch";
}

TEST_F(SnowGroundScene, GivesTheGroundAMaterialOfItsOwnThatShowsThePathTexture) {
    frames(1);
    Gpu& gpu = runtime.gpu();
    const MeshRenderer* renderer = ground.get<MeshRenderer>();
    ASSERT_TRUE(renderer->material.valid());
    EXPECT_EQ(renderer->material, snow->groundMaterial());
    EXPECT_EQ(gpu.texture(renderer->material, SnowShaders::kSnowGroundPath), snow->pathTexture());
    // The shared material must stay without a path texture; otherwise other objects drawn with the
    // same shader would show this ground's trails.
    const MaterialId shared = gpu.sharedMaterial(SnowShaders::kSnowGround);
    EXPECT_NE(shared, renderer->material);
    EXPECT_FALSE(gpu.texture(shared, SnowShaders::kSnowGroundPath).valid());
    EXPECT_EQ(gpu.shaderOf(snow->footMaterial()), gpu.findShader(SnowShaders::kFootprint));
}

TEST_F(SnowGroundScene, ATrackerWithoutATargetKeepsItsSizeAndNeverStamps) {
    bootSizedFoot();
    // Added before the first frame, so the new tracker goes through the same setup as the one with
    // a target.
    snow->snowGroundAdvance.emplace_back();
    snow->snowGroundAdvance.back().snowShapeName = "Boot";
    frames(10);
    EXPECT_EQ(snow->snowGroundAdvance[1].boundScale, Vec2(1.0f, 1.0f));
    EXPECT_EQ(snow->snowGroundAdvance[1].posList.size(), 0u);
    EXPECT_EQ(tracker().posList.size(), 10u);
}

TEST_F(SnowGroundScene, CountsEqualFromTheFirstFrameNeverSwitchTheTrailsOff) {
    bootSizedFoot();
    // Equal to allPlayers, so no switch-off is ever scheduled. The 120 frames last 2.4 s, well
    // past the one second after which trails would stop.
    board->checkPlayers = 1;
    frames(120);
    EXPECT_TRUE(snow->on);
    EXPECT_EQ(snow->block(), SnowGround::kNoSwitchOff);
    EXPECT_EQ(tracker().posList.size(), 120u);
}

TEST_F(SnowGroundScene, RunsForOneSecondThenRestsWithTheLastTrailStillDrawn) {
    bootSizedFoot();
    frames(1);
    EXPECT_EQ(snow->block(), SnowGround::kSwitchOffScheduled);
    // With the first frame this makes 49 frames of 0.02 s, just short of the second. The next two
    // frames carry the time past it.
    frames(48);
    EXPECT_TRUE(snow->on) << "0.98 s";
    frames(2);
    EXPECT_FALSE(snow->on) << "1.02 s";
    const std::size_t laid = tracker().posList.size();
    const std::vector<std::uint8_t> drawn = pathTexels();
    // Moving the foot makes an unwanted stamp or redraw show up as a changed count or changed
    // texels.
    foot.setPosition({-3.0f, 0.0f, 6.0f});
    frames(100);
    EXPECT_EQ(tracker().posList.size(), laid) << "no stepping while off";
    EXPECT_EQ(pathTexels(), drawn) << "the last frame drawn stays";
    EXPECT_EQ(snow->block(), SnowGround::kSwitchOffScheduled);

    board->checkPlayers = 1;
    frames(1);
    EXPECT_TRUE(snow->on);
    EXPECT_EQ(snow->block(), SnowGround::kNoSwitchOff);
    // The two frames since the counts became equal add one stamp between them, so turning back on
    // costs a frame without one.
    frames(1);
    EXPECT_EQ(tracker().posList.size(), laid + 1) << "back on: stepped again";
}

TEST_F(SnowGroundScene, CountsThatDifferForOneFrameStillSwitchOffForAFrameASecondLater) {
    bootSizedFoot();
    board->checkPlayers = 1;
    frames(10);
    // A single frame of unequal counts is enough to schedule the switch-off, and making them equal
    // again does not cancel it. The 100 frames that follow span 2 s, so the due time falls inside
    // them.
    board->checkPlayers = 0;
    frames(1);
    board->checkPlayers = 1;
    int framesOff = 0;
    for (int frame = 0; frame < 100; ++frame) {
        runtime.frame(kFrame);
        framesOff += snow->on ? 0 : 1;
    }
    EXPECT_EQ(framesOff, 1) << "off when the second is up, and on again in the next frame";
    EXPECT_TRUE(snow->on);
    EXPECT_EQ(tracker().posList.size(), 111u - 1u) << "one frame did no tracker work";
}

class SnowGroundWithoutRenderer : public SnowGroundScene {
protected:
    void SetUp() override {
        // Has to come before the base setup, which reads the flag to decide whether to add a
        // renderer.
        withRenderer = false;
        SnowGroundScene::SetUp();
    }
};

TEST_F(SnowGroundWithoutRenderer, SetsUpNoMaterialTextureOrTrackerSizesYetStepsItsTrackers) {
    frames(5);
    EXPECT_FALSE(snow->footMaterial().valid());
    EXPECT_FALSE(snow->pathTexture().valid());
    EXPECT_EQ(tracker().boundScale, Vec2(1.0f, 1.0f));
    // Stamps are still counted without any texture to draw them into, one for each frame.
    EXPECT_EQ(tracker().posList.size(), 5u);
}

}  // namespace
}  // namespace dw
