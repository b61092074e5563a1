#pragma once

#include <array>
#include <memory>

#include "platform/gpu/GpuMesh.h"
#include "platform/gpu/RenderFrame.h"

namespace dw {

// Every MeshKind, built by our own code and uploaded once at start-up.
class MeshLibrary {
public:
    static constexpr size_t kKindCount = static_cast<size_t>(MeshKind::Arrow) + 1;

    explicit MeshLibrary(GLuint instanceBuffer);

    const GpuMesh& mesh(MeshKind kind, Detail detail = Detail::Full) const;
    static MeshData build(MeshKind kind, Detail detail);
    // Dots and planes lie flat on the ground; their shadows would not show.
    static bool castsShadow(MeshKind kind) {
        return kind != MeshKind::Dot && kind != MeshKind::Plane;
    }

private:
    std::array<std::unique_ptr<GpuMesh>, kKindCount> meshes_;
    std::array<std::unique_ptr<GpuMesh>, kKindCount> shadowMeshes_;
};

}  // namespace dw
