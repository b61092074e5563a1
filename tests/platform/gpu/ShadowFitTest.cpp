/*
 * Checks the view and projection that ShadowFit builds for a directional light around the casters
 * it was given. Each test makes a fit from a light direction, includes boxes as a model matrix
 * with local bounds, and only then asks for the matrix or the extent. Points are carried into clip
 * space, where the visible range on each axis is -1 to 1.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/gpu/ShadowFit.h"

namespace dw {
namespace {

Vec3 clip(const Mat4& viewProjection, Vec3 point) {
    Vec4 projected = viewProjection * Vec4(point, 1.0f);
    return Vec3(projected) / projected.w;
}

Mat4 boxAt(Vec3 centre, Vec3 size) {
    return glm::scale(glm::translate(Mat4{1.0f}, centre), size);
}

TEST(ShadowFit, EveryCasterCornerFallsInsideTheSunsView) {
    // The straight-down light runs parallel to the world's up axis, where a view basis built from
    // that axis alone would collapse.
    const Vec3 lights[] = {{-0.4f, -1.0f, -0.3f}, {0.0f, -1.0f, 0.0f}, {1.0f, -0.2f, 0.5f}};
    for (Vec3 light : lights) {
        SCOPED_TRACE(testing::Message() << light.x << "," << light.y << "," << light.z);
        ShadowFit fit(light);
        std::vector<Mat4> casters = {boxAt({-6.0f, 0.5f, 9.0f}, Vec3{1.0f}),
                                     boxAt({4.0f, 1.0f, -7.0f}, {2.0f, 2.0f, 1.0f}),
                                     boxAt({0.0f, 3.0f, 0.0f}, Vec3{0.5f})};
        for (const Mat4& model : casters) {
            fit.include(model, Vec3{-0.5f}, Vec3{0.5f});
        }
        Mat4 sun = fit.viewProjection(1024);
        for (const Mat4& model : casters) {
            for (int corner = 0; corner < 8; ++corner) {
                // Each bit of the number picks a side on one axis: corner 5, binary 101, is (0.5,
                // -0.5, 0.5).
                Vec3 local{(corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                           (corner & 4) ? 0.5f : -0.5f};
                Vec3 at = clip(sun, Vec3(model * Vec4(local, 1.0f)));
                for (int axis = 0; axis < 3; ++axis) {
                    EXPECT_GT(at[axis], -1.0f);
                    EXPECT_LT(at[axis], 1.0f);
                }
            }
        }
    }
}

TEST(ShadowFit, AShadowLandsBehindItsCasterAtTheSameMapPoint) {
    Vec3 light = glm::normalize(Vec3{-0.4f, -1.0f, -0.3f});
    ShadowFit fit(light);
    fit.include(boxAt({2.0f, 1.0f, 3.0f}, Vec3{1.0f}), Vec3{-0.5f}, Vec3{0.5f});
    Mat4 sun = fit.viewProjection(1024);
    Vec3 top{2.0f, 1.5f, 3.0f};
    // Follow the sunlight from the caster's top down to the ground at y = 0.
    Vec3 ground = top + light * (top.y / -light.y);
    Vec3 casterAt = clip(sun, top);
    // The ray from (2, 1.5, 3) meets the ground at (1.4, 0, 2.55). Both points lie on one light
    // ray, so they share x and y in the map and differ only in depth.
    Vec3 groundAt = clip(sun, ground);
    EXPECT_NEAR(casterAt.x, groundAt.x, 1e-4f);
    EXPECT_NEAR(casterAt.y, groundAt.y, 1e-4f);
    EXPECT_LT(casterAt.z, groundAt.z);
    // The ground was never included, yet it must lie before the far plane to receive the shadow.
    EXPECT_LT(groundAt.z, 1.0f);
}

TEST(ShadowFit, StartsEmptyAndSizesTheWindowInWholeUnits) {
    ShadowFit fit({0.0f, -1.0f, 0.0f});
    EXPECT_TRUE(fit.empty());
    fit.include(boxAt({0.0f, 0.0f, 0.0f}, {3.2f, 1.0f, 1.0f}), Vec3{-0.5f}, Vec3{0.5f});
    EXPECT_FALSE(fit.empty());
    // The box is 3.2 units wide across the light, which rounds up to 4.
    EXPECT_EQ(fit.extent(), 4.0f);
}

}  // namespace
}  // namespace dw
