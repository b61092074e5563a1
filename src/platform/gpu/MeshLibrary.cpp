#include "platform/gpu/MeshLibrary.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/gpu/HouseModel.h"
#include "platform/gpu/MarkerModels.h"
#include "platform/gpu/MeshBuilder.h"
#include "platform/gpu/StickmanModel.h"

namespace dw {

namespace {

// Capsule and cylinder are two units tall and one across, as in most engines' primitives.
const Mat4 kTwoTall = glm::scale(Mat4{1.0f}, {1.0f, 2.0f, 1.0f});

}  // namespace

MeshLibrary::MeshLibrary(GLuint instanceBuffer) {
    for (size_t kind = 0; kind < kKindCount; ++kind) {
        auto meshKind = static_cast<MeshKind>(kind);
        meshes_[kind] = std::make_unique<GpuMesh>(build(meshKind, Detail::Full), instanceBuffer);
        shadowMeshes_[kind] =
            std::make_unique<GpuMesh>(build(meshKind, Detail::Shadow), instanceBuffer);
    }
}

const GpuMesh& MeshLibrary::mesh(MeshKind kind, Detail detail) const {
    const auto& meshes = detail == Detail::Full ? meshes_ : shadowMeshes_;
    return *meshes[static_cast<size_t>(kind)];
}

MeshData MeshLibrary::build(MeshKind kind, Detail detail) {
    bool full = detail == Detail::Full;
    int slices = full ? 16 : 8;
    int stacks = full ? 10 : 6;
    MeshBuilder builder;
    switch (kind) {
        case MeshKind::Box:
            return builder.box().build();
        case MeshKind::Sphere:
            return builder.sphere(slices, stacks).build();
        case MeshKind::Capsule:
            return builder.capsule(0.5f, 0.5f, slices, stacks).build();
        case MeshKind::Cylinder:
            return builder.at(kTwoTall).cylinder(slices).build();
        case MeshKind::Cone:
            return builder.cone(slices).build();
        case MeshKind::Plane:
            return builder.plane(1).build();
        case MeshKind::Stickman:
            return StickmanModel::build(detail);
        case MeshKind::House:
            return HouseModel::build();
        case MeshKind::Dot:
            return MarkerModels::dot(detail);
        case MeshKind::Hand:
            return MarkerModels::hand(detail);
        case MeshKind::Arrow:
            return MarkerModels::arrow();
    }
    return builder.box().build();
}

}  // namespace dw
