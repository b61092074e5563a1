/*
 * Builds the stickman from capsules and spheres and supplies the pivots and swings that animate
 * it. Limbs and pivots share the same hip and shoulder constants, so moving a joint moves both;
 * the penguin model reads the pivots too.
 */
#include "look/StickmanModel.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/gpu/MeshBuilder.h"

namespace dw {

namespace {

constexpr float kHipX = 0.075f;
constexpr float kHipY = 0.40f;
constexpr float kLegRadius = 0.06f;
constexpr float kShoulderX = 0.16f;
constexpr float kShoulderY = 0.70f;
constexpr float kArmRadius = 0.045f;
constexpr Vec4 kBodyPaint{1.0f};
constexpr Vec4 kEyePaint{0.08f, 0.09f, 0.12f, 0.0f};

// Leaves `bone` set on the builder, so later shapes belong to it until it is changed.
void limb(MeshBuilder& builder, Bone bone, Vec3 from, Vec3 to, float radius, int slices) {
    float halfLength = glm::length(to - from) * 0.5f;
    builder.bone(bone).at(MeshBuilder::between(from, to)).capsule(radius, halfLength, slices, 2);
}

// The unit sphere has diameter 1, hence the scale of twice the radius.
void sphereAt(MeshBuilder& builder, Vec3 centre, float radius, int slices, int stacks) {
    builder.at(glm::scale(glm::translate(Mat4{1.0f}, centre), Vec3{radius * 2.0f}))
        .sphere(slices, stacks);
}

}  // namespace

MeshData StickmanModel::build(Detail detail) {
    bool full = detail == Detail::Full;
    int limbSlices = full ? 6 : 4;
    MeshBuilder builder;
    builder.paint(kBodyPaint);
    // Facing +z with y up, the figure has its left side at +x.
    for (float side : {1.0f, -1.0f}) {
        Bone leg = side > 0.0f ? Bone::LeftLeg : Bone::RightLeg;
        // Starting one radius up brings the rounded foot down to exactly y = 0.
        limb(builder, leg, {side * kHipX, kLegRadius, 0.0f}, {side * kHipX, kHipY, 0.0f},
             kLegRadius, limbSlices);
        Bone arm = side > 0.0f ? Bone::LeftArm : Bone::RightArm;
        limb(builder, arm, {side * kShoulderX, kShoulderY, 0.0f}, {side * 0.2f, 0.42f, 0.0f},
             kArmRadius, limbSlices);
    }
    // The head and eyes set no bone themselves and must not inherit the right arm's.
    builder.bone(Bone::None);
    limb(builder, Bone::None, {0.0f, 0.45f, 0.0f}, {0.0f, 0.68f, 0.0f}, 0.11f, full ? 8 : 6);
    sphereAt(builder, {0.0f, 0.88f, 0.0f}, 0.13f, full ? 10 : 6, full ? 6 : 4);
    if (full) {
        builder.paint(kEyePaint);
        for (float side : {1.0f, -1.0f}) {
            sphereAt(builder, {side * 0.045f, 0.9f, 0.113f}, 0.022f, 5, 3);
        }
    }
    return builder.build();
}

// `PenguinModel::build` reads these by index, so the order must hold.
std::array<Vec3, 4> StickmanModel::pivots() {
    return {Vec3{kHipX, kHipY, 0.0f}, Vec3{-kHipX, kHipY, 0.0f}, Vec3{kShoulderX, kShoulderY, 0.0f},
            Vec3{-kShoulderX, kShoulderY, 0.0f}};
}

std::array<float, 4> StickmanModel::swings() {
    return {0.7f, -0.7f, -0.8f, 0.8f};
}

}  // namespace dw
