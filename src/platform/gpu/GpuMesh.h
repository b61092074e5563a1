#pragma once

#include <cstddef>

#include "platform/gpu/Gl.h"
#include "platform/gpu/MeshData.h"

namespace dw {

// One mesh uploaded to the GPU, drawn instanced from a shared buffer of MeshInstance records.
class GpuMesh {
public:
    GpuMesh(const MeshData& data, GLuint instanceBuffer);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Draws `count` instances starting at instance `first` of the instance buffer.
    void draw(size_t first, size_t count) const;

    Vec3 boundsMin() const { return boundsMin_; }
    Vec3 boundsMax() const { return boundsMax_; }
    size_t triangleCount() const { return indexCount_ / 3; }

private:
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    // The instance record the vertex array's instance attributes point at now.
    mutable size_t pointedFirst_ = 0;
    GLsizei indexCount_ = 0;
    Vec3 boundsMin_{0.0f};
    Vec3 boundsMax_{0.0f};
};

}  // namespace dw
