/*
 * Builds the house from the ground up out of scaled unit shapes, each stacked on the one below.
 * The builder keeps its paint until the next call, so one paint serves both windows.
 */
#include "look/HouseModel.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/gpu/MeshBuilder.h"

namespace dw {

namespace {

// Alpha 1 lets the draw colour tint a part, alpha 0 keeps the paint as given.
constexpr Vec4 kWallPaint{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec4 kRoofPaint{0.68f, 0.68f, 0.72f, 1.0f};
constexpr Vec4 kFoundationPaint{0.86f, 0.88f, 0.92f, 0.0f};
constexpr Vec4 kDoorPaint{0.45f, 0.3f, 0.22f, 0.0f};
constexpr Vec4 kWindowPaint{1.0f, 0.9f, 0.55f, 0.0f};
constexpr Vec4 kChimneyPaint{0.62f, 0.6f, 0.62f, 0.0f};

Mat4 block(Vec3 centre, Vec3 size) {
    return glm::scale(glm::translate(Mat4{1.0f}, centre), size);
}

}  // namespace

MeshData HouseModel::build() {
    MeshBuilder builder;
    builder.paint(kFoundationPaint).at(block({0.0f, 0.04f, 0.0f}, {1.1f, 0.08f, 1.1f})).box();
    // Spans 0.455 ± 0.375, so from the foundation's top at 0.08 to the roof's base at 0.83.
    builder.paint(kWallPaint).at(block({0.0f, 0.455f, 0.0f}, {1.0f, 0.75f, 1.0f})).box();
    // A four-sided cone turned by 45 degrees is a pyramid roof whose eaves overhang the walls.
    Mat4 roof = glm::translate(Mat4{1.0f}, {0.0f, 1.13f, 0.0f});
    roof = glm::rotate(roof, glm::radians(45.0f), kWorldUp);
    // The width runs corner to corner: 1.84 / √2 gives eaves about 1.3 across.
    builder.paint(kRoofPaint).at(glm::scale(roof, {1.84f, 0.6f, 1.84f})).cone(4);
    builder.paint(kChimneyPaint).at(block({0.28f, 1.2f, -0.22f}, {0.14f, 0.36f, 0.14f})).box();
    builder.paint(kDoorPaint).at(block({0.0f, 0.31f, 0.51f}, {0.28f, 0.46f, 0.04f})).box();
    builder.paint(kWindowPaint);
    for (float side : {-0.32f, 0.32f}) {
        builder.at(block({side, 0.55f, 0.51f}, {0.2f, 0.2f, 0.04f})).box();
    }
    return builder.build();
}

}  // namespace dw
