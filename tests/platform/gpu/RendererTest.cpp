/*
 * Checks what the renderer makes of a scene: shadows, transparency, particles and the clear
 * colour. The tests build a frame around the origin, draw it offscreen and read the pixels where
 * pixelOf projects chosen world points. Most compare two draws that differ in one property, so
 * they need no exact lit colours. The depth map test also reads the shadow pass count after a
 * draw, and so depends on the order of the draws before it.
 */
#include <numbers>

#include "support/OffscreenGl.h"

namespace dw {
namespace {

using test_support::OffscreenGl;

constexpr Vec4 kBlue{0.22f, 0.5f, 0.95f, 1.0f};
constexpr Vec4 kRed{0.93f, 0.27f, 0.25f, 1.0f};
constexpr Vec4 kWhite{1.0f};

class RendererTest : public OffscreenGl {
protected:
    // A wide plane for ground, a blue capsule on the left of the origin, a red box on its
    // right. The sun comes from +x so the box's shadow falls toward the origin, in open view.
    RenderFrame tinyScene(bool withBox) const {
        RenderFrame frame = frameLookingAtOrigin();
        frame.lightDirection = {-1.5f, -1.0f, 0.0f};
        // The order matters: the depth map test below changes the capsule as meshes[0] and the box
        // as meshes[2], and removes the box with pop_back.
        frame.meshes.push_back(mesh("Capsule", {-1.5f, 1.0f, 0.0f}, Vec3{0.6f, 1.0f, 0.6f}, kBlue));
        frame.meshes.push_back(mesh("Plane", Vec3{0.0f}, Vec3{20.0f, 1.0f, 20.0f}, kWhite));
        if (withBox) {
            frame.meshes.push_back(mesh("Box", {1.5f, 0.5f, 0.0f}, Vec3{1.0f}, kRed));
        }
        return frame;
    }
};

// The box's centre is at (1.5, 0.5, 0). The light moves 1.5 towards -x for each unit it falls, so
// over 0.5 it moves 0.75 and lands at x = 0.75.
TEST_F(RendererTest, TheBoxCastsItsShadowOnThePlane) {
    RenderFrame lit = tinyScene(false);
    RenderFrame shaded = tinyScene(true);
    // Straight down the sunlight from the box's centre to the ground.
    glm::ivec2 shadow = pixelOf(shaded, {0.75f, 0.0f, 0.0f});
    // The light has no z component, so shadows cast near z = 0 never reach z = -3 and this point
    // should look the same in both frames.
    glm::ivec2 open = pixelOf(shaded, {0.0f, 0.0f, -3.0f});
    Image without = draw(lit);
    Image with = draw(shaded);
    EXPECT_LT(brightness(colorAt(with, shadow)), brightness(colorAt(without, shadow)) - 20.0f);
    EXPECT_NEAR(brightness(colorAt(with, open)), brightness(colorAt(without, open)), 2.0f);
}

TEST_F(RendererTest, SeeThroughMeshesBlendOverWhatLiesBehind) {
    RenderFrame frame = frameLookingAtOrigin();
    frame.meshes.push_back(mesh("Plane", Vec3{0.0f}, Vec3{20.0f, 1.0f, 20.0f}, kWhite));
    frame.meshes.push_back(mesh("Box", {0.0f, 0.05f, 0.0f}, {2.0f, 0.1f, 2.0f}, kRed));
    // The box is 0.1 high and centred at 0.05, so this point is the middle of its top face.
    glm::ivec2 centre = pixelOf(frame, {0.0f, 0.1f, 0.0f});
    Vec3 opaque = colorAt(draw(frame), centre);
    frame.meshes[1].color.a = 0.5f;
    Vec3 blended = colorAt(draw(frame), centre);
    // kRed has little green and the plane has full green, so a rise in green shows the plane
    // behind.
    EXPECT_GT(blended.g, opaque.g + 8.0f) << "the white plane shows through";
    EXPECT_GT(blended.r, blended.b) << "and is tinted red";
}

TEST_F(RendererTest, TheSunsDepthMapIsDrawnAgainOnlyWhenACasterOrTheSunChanges) {
    const RenderFrame still = tinyScene(true);
    struct Change {
        const char* name;
        void (*apply)(RenderFrame&);
    };
    // Each change is made to a fresh copy of the still scene. Translation sits in the matrix's
    // fourth column, so model[3].x moves the box along x.
    const Change changes[] = {
        {"the box moves", [](RenderFrame& f) { f.meshes[2].model[3].x -= 0.5f; }},
        {"the capsule strides",
         [](RenderFrame& f) { f.meshes[0].walkPhase = 1.2f, f.meshes[0].walkAmount = 1.0f; }},
        {"the box goes", [](RenderFrame& f) { f.meshes.pop_back(); }},
        {"the sun turns",
         [](RenderFrame& f) {
             f.lightDirection = {-1.0f, -1.0f, 0.6f};
         }},
    };
    const Image first = draw(still);
    EXPECT_EQ(renderer->stats().shadowPasses, 1);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const Image again = draw(still);
        EXPECT_EQ(renderer->stats().shadowPasses, 0) << "nothing moved: the last map holds";
        EXPECT_EQ(again.rgba, first.rgba);

        RenderFrame changed = still;
        change.apply(changed);
        draw(changed);
        // The count covers the latest draw and does not add up: it was 0 for the repeated still
        // frame and is 1 now.
        EXPECT_EQ(renderer->stats().shadowPasses, 1);
        // Back to the still scene: its own shadows again, not the changed frame's.
        EXPECT_EQ(draw(still).rgba, first.rgba);
        // Going back also costs a pass, since the map now holds the changed frame's casters or
        // sun.
        EXPECT_EQ(renderer->stats().shadowPasses, 1);
    }
}

TEST_F(RendererTest, ShadowsCanBeRefusedByTheReceiver) {
    RenderFrame frame = frameLookingAtOrigin();
    frame.lightDirection = {0.0f, -1.0f, 0.0f};
    // A wide lid over a low slab: the slab sits in the lid's shadow unless it refuses it.
    frame.meshes.push_back(mesh("Box", {0.0f, 3.0f, 3.0f}, {6.0f, 0.1f, 6.0f}, kRed));
    frame.meshes.push_back(mesh("Box", {0.0f, 0.5f, 0.0f}, {3.0f, 1.0f, 3.0f}, kBlue));
    // The slab's top is at 0.5 + 0.5 = 1. The lid spans x from -3 to 3 and z from 0 to 6, so with
    // the light straight down this point lies under it.
    glm::ivec2 slabTop = pixelOf(frame, {0.0f, 1.0f, 1.0f});
    float shaded = brightness(colorAt(draw(frame), slabTop));
    frame.meshes[1].receiveShadow = false;
    float refused = brightness(colorAt(draw(frame), slabTop));
    EXPECT_GT(refused, shaded + 15.0f);
}

TEST_F(RendererTest, ParticlesAreSoftRoundSpotsOfTheirColour) {
    RenderFrame frame = frameLookingAtOrigin();
    frame.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    ParticleDraw spark;
    spark.position = {0.0f, 1.0f, 0.0f};
    spark.size = 0.6f;
    spark.color = {1.0f, 0.5f, 0.0f, 1.0f};
    frame.particles.push_back(spark);
    Image image = draw(frame);
    glm::ivec2 centre = pixelOf(frame, spark.position);
    Vec3 core = colorAt(image, centre);
    EXPECT_GT(core.r, 200.0f);
    EXPECT_GT(core.r, core.b + 100.0f);
    // The quad's corner lies outside the round spot.
    Vec3 right{frame.view[0][0], frame.view[1][0], frame.view[2][0]};
    // glm indexes columns first, so these three values are the second row of the view matrix, the
    // camera's up direction in world space. The first row gives its right direction in the same
    // way.
    Vec3 up{frame.view[0][1], frame.view[1][1], frame.view[2][1]};
    // The offset is 0.6 * 0.95 = 0.57 along both axes, which puts the point about 0.81 from the
    // centre, farther than the size of 0.6.
    Vec3 corner = spark.position + (right + up) * spark.size * 0.95f;
    EXPECT_LT(brightness(colorAt(image, pixelOf(frame, corner))), 10.0f);
}

TEST_F(RendererTest, EmptyFrameIsTheClearColour) {
    RenderFrame frame = frameLookingAtOrigin();
    frame.clearColor = {0.2f, 0.4f, 0.6f, 1.0f};
    Image image = draw(frame);
    // Two opposite corners and the middle are sampled. The clear colour times 255 gives 51, 102
    // and 153.
    for (glm::ivec2 pixel : {glm::ivec2{0, 0}, glm::ivec2{kWidth - 1, kHeight - 1},
                             glm::ivec2{kWidth / 2, kHeight / 2}}) {
        Vec3 color = colorAt(image, pixel);
        EXPECT_NEAR(color.r, 51.0f, 1.0f);
        EXPECT_NEAR(color.g, 102.0f, 1.0f);
        EXPECT_NEAR(color.b, 153.0f, 1.0f);
    }
}

}  // namespace
}  // namespace dw
