#include "platform/gpu/MeshLibrary.h"

namespace dw {

MeshLibrary::MeshLibrary(const MeshRegistry& registry, GLuint instanceBuffer) {
    for (MeshId mesh = 0; mesh < registry.size(); ++mesh) {
        meshes_.push_back(
            std::make_unique<GpuMesh>(registry.build(mesh, Detail::Full), instanceBuffer));
        shadowMeshes_.push_back(
            std::make_unique<GpuMesh>(registry.build(mesh, Detail::Shadow), instanceBuffer));
        castsShadow_.push_back(registry.castsShadow(mesh));
    }
}

const GpuMesh& MeshLibrary::mesh(MeshId mesh, Detail detail) const {
    const auto& meshes = detail == Detail::Full ? meshes_ : shadowMeshes_;
    // A draw naming a mesh this library does not hold shows as a box rather than reading astray.
    return *meshes[mesh < meshes.size() ? mesh : kBoxMesh];
}

}  // namespace dw
