#pragma once

#include <cstdint>

namespace dw {

// Which registered mesh a draw uses: an index into the MeshRegistry it was looked up in.
using MeshId = std::uint32_t;

// The procedural primitives every registry starts with, in their own space: Box is the unit
// cube about the origin; Sphere has diameter 1; Capsule and Cylinder are 1 across and 2 tall
// along y; Cone has its base (diameter 1) at y = -0.5 and its apex at y = 0.5; Plane is the unit
// square in x and z facing +y.
enum PrimitiveMesh : MeshId {
    kBoxMesh = 0,
    kSphereMesh,
    kCapsuleMesh,
    kCylinderMesh,
    kConeMesh,
    kPlaneMesh,
    kPrimitiveMeshCount
};

}  // namespace dw
