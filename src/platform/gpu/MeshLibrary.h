#pragma once

#include <memory>
#include <vector>

#include "platform/gpu/GpuMesh.h"
#include "platform/gpu/MeshRegistry.h"

namespace dw {

// Every mesh of a registry, built by its recipe and uploaded once at start-up.
class MeshLibrary {
public:
    MeshLibrary(const MeshRegistry& registry, GLuint instanceBuffer);

    size_t size() const { return meshes_.size(); }
    const GpuMesh& mesh(MeshId mesh, Detail detail = Detail::Full) const;
    bool castsShadow(MeshId mesh) const { return mesh < castsShadow_.size() && castsShadow_[mesh]; }

private:
    std::vector<std::unique_ptr<GpuMesh>> meshes_;
    std::vector<std::unique_ptr<GpuMesh>> shadowMeshes_;
    std::vector<bool> castsShadow_;
};

}  // namespace dw
