/*
 * Assembles the dot, hand and arrow from unit shapes, with fewer slices for the dot and hand below
 * full detail. The heights are chosen so that each marker touches y = 0, which lets it be placed
 * by its contact point.
 */
#include "look/MarkerModels.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/gpu/MeshBuilder.h"

namespace dw {

namespace {

constexpr Vec4 kSkinPaint{1.0f, 0.83f, 0.7f, 0.0f};
constexpr Vec4 kCuffPaint{1.0f, 1.0f, 1.0f, 1.0f};

Mat4 placed(Vec3 centre, Vec3 size) {
    return glm::scale(glm::translate(Mat4{1.0f}, centre), size);
}

}  // namespace

MeshData MarkerModels::dot(Detail detail) {
    MeshBuilder builder;
    builder.at(placed({0.0f, 0.06f, 0.0f}, {1.0f, 0.12f, 1.0f}))
        .cylinder(detail == Detail::Full ? 12 : 6, false);
    return builder.build();
}

MeshData MarkerModels::hand(Detail detail) {
    bool full = detail == Detail::Full;
    int slices = full ? 8 : 5;
    MeshBuilder builder;
    builder.paint(kSkinPaint);
    // The rounded end reaches one radius past the lower point, 0.07 - 0.07 = 0, which puts the
    // fingertip at the origin. The half length 0.19 is half the 0.38 between the points; change
    // them together.
    builder.at(MeshBuilder::between({0.0f, 0.07f, 0.0f}, {0.0f, 0.45f, 0.0f}))
        .capsule(0.07f, 0.19f, slices, 4);
    builder.at(placed({0.07f, 0.62f, 0.0f}, {0.42f, 0.42f, 0.24f}))
        .sphere(full ? 12 : 6, full ? 8 : 4);
    for (float x : {0.09f, 0.17f, 0.24f}) {
        builder.at(placed({x, 0.45f, 0.03f}, Vec3{0.13f})).sphere(slices, full ? 6 : 4);
    }
    builder.at(MeshBuilder::between({-0.12f, 0.56f, 0.04f}, {-0.2f, 0.7f, 0.04f}))
        .capsule(0.06f, 0.08f, slices, 4);
    builder.paint(kCuffPaint)
        .at(placed({0.07f, 0.88f, 0.0f}, {0.4f, 0.14f, 0.26f}))
        .cylinder(full ? 14 : 6);
    return builder.build();
}

MeshData MarkerModels::arrow() {
    MeshBuilder builder;
    Mat4 head = glm::translate(Mat4{1.0f}, {0.0f, 0.2f, 0.0f});
    // Turned upside down, the cone has its tip at 0 and its base at 0.4, where the shaft begins.
    head = glm::rotate(head, glm::radians(180.0f), kRightAxis);
    builder.at(glm::scale(head, {0.5f, 0.4f, 0.5f})).cone(12);
    builder.at(placed({0.0f, 0.65f, 0.0f}, {0.2f, 0.5f, 0.2f})).cylinder(12);
    return builder.build();
}

}  // namespace dw
