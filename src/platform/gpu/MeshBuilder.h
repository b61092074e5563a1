#pragma once

#include "platform/gpu/MeshData.h"

namespace dw {

// Appends low-poly primitives to one mesh. Each shape is placed by the current transform and
// carries the current paint and bone. Triangles are turned to face along their vertex normals,
// so every shape comes out counter-clockwise from outside whatever the transform.
class MeshBuilder {
public:
    MeshBuilder& at(const Mat4& transform);
    MeshBuilder& paint(Vec4 paint);
    MeshBuilder& bone(Bone bone);

    // Unit cube, -0.5..0.5 on every axis.
    MeshBuilder& box();
    // Radius 0.5 about the origin.
    MeshBuilder& sphere(int slices, int stacks);
    // Along y: a cylinder of `halfLength` each side of the origin with round ends of `radius`.
    MeshBuilder& capsule(float radius, float halfLength, int slices, int stacks);
    // Radius 0.5, y from -0.5 to 0.5; the bottom cap can go where it is never seen.
    MeshBuilder& cylinder(int slices, bool bottomCap = true);
    // Base of radius 0.5 at y = -0.5, apex at y = 0.5; flat faces (four slices make a pyramid).
    MeshBuilder& cone(int slices);
    // The square -0.5..0.5 in x and z, facing +y.
    MeshBuilder& plane(int divisions);

    MeshData build() const { return mesh_; }

    // Places a y-axis shape from `from` to `to` (length along y is left to the shape).
    static Mat4 between(Vec3 from, Vec3 to);

private:
    uint32_t vertex(Vec3 position, Vec3 normal);
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    void flatTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside);
    void band(uint32_t firstRing, int rings, int slices);

    MeshData mesh_;
    Mat4 transform_{1.0f};
    Mat4 normalTransform_{1.0f};
    Vec4 paint_{1.0f};
    Bone bone_ = Bone::None;
};

}  // namespace dw
