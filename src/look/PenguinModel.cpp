/*
 * Builds the penguin from stretched spheres, capsules and a cone, taking its joints from the
 * stickman so that one walk rig moves both. Paint and bone are builder state that lasts until
 * changed, so the order of the calls decides each part's colour and movement.
 */
#include "look/PenguinModel.h"

#include <glm/gtc/matrix_transform.hpp>

#include "look/StickmanModel.h"
#include "platform/gpu/MeshBuilder.h"

namespace dw {

namespace {

// The back takes the renderer's colour; belly, beak, feet and eyes keep their own.
constexpr Vec4 kBackPaint{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec4 kBellyPaint{0.96f, 0.97f, 1.0f, 0.0f};
constexpr Vec4 kBeakPaint{1.0f, 0.6f, 0.15f, 0.0f};
constexpr Vec4 kEyePaint{0.06f, 0.07f, 0.1f, 0.0f};

Mat4 placed(Vec3 centre, Vec3 size) {
    return glm::scale(glm::translate(Mat4{1.0f}, centre), size);
}

}  // namespace

MeshData PenguinModel::build(Detail detail) {
    const bool full = detail == Detail::Full;
    const int slices = full ? 14 : 8;
    const int stacks = full ? 10 : 6;
    const auto pivots = StickmanModel::pivots();
    MeshBuilder builder;
    builder.paint(kBackPaint).at(placed({0.0f, 0.46f, 0.0f}, {0.42f, 0.8f, 0.38f}));
    builder.sphere(slices, stacks);
    // Set forward so that it shows only in front: it reaches z = 0.21 against the back's 0.19, and
    // its rear stays inside the body.
    builder.paint(kBellyPaint).at(placed({0.0f, 0.42f, 0.06f}, {0.34f, 0.62f, 0.3f}));
    builder.sphere(slices, stacks);
    builder.paint(kBackPaint).at(placed({0.0f, 0.86f, 0.0f}, {0.3f, 0.28f, 0.3f}));
    builder.sphere(slices, stacks);

    // Flippers hang from the shoulders along the flanks.
    for (int side = 0; side < 2; ++side) {
        // The pivots list both hips first, so the shoulders are entries 2 and 3.
        const Vec3 shoulder = pivots[2 + static_cast<std::size_t>(side)];
        const float out = shoulder.x > 0.0f ? 1.0f : -1.0f;
        builder.bone(side == 0 ? Bone::LeftArm : Bone::RightArm)
            .at(MeshBuilder::between(shoulder, {out * 0.23f, 0.36f, -0.02f}))
            .capsule(0.045f, 0.13f, full ? 6 : 4, 2);
    }

    // Feet: flat orange paddles pointing forward, swung from the hips.
    builder.paint(kBeakPaint);
    for (int side = 0; side < 2; ++side) {
        const Vec3 hip = pivots[static_cast<std::size_t>(side)];
        // Centre height 0.025 is half the thickness 0.05, which rests the sole on y = 0.
        builder.bone(side == 0 ? Bone::LeftLeg : Bone::RightLeg)
            .at(placed({hip.x * 1.3f, 0.025f, 0.08f}, {0.1f, 0.05f, 0.18f}))
            .sphere(full ? 8 : 5, 4);
    }

    // Without this reset the beak and eyes would swing with the right leg.
    builder.bone(Bone::None);
    // The quarter turn points the cone along +z; it still wears the feet's orange.
    builder
        .at(glm::scale(glm::rotate(glm::translate(Mat4{1.0f}, {0.0f, 0.85f, 0.19f}),
                                   glm::radians(90.0f), kRightAxis),
                       {0.07f, 0.12f, 0.05f}))
        .cone(full ? 8 : 4);
    if (full) {
        builder.paint(kEyePaint);
        for (float x : {0.06f, -0.06f}) {
            builder.at(placed({x, 0.9f, 0.135f}, Vec3{0.04f})).sphere(6, 4);
        }
    }
    return builder.build();
}

}  // namespace dw
