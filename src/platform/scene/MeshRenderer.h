#pragma once

#include <string>

#include "platform/canvas/GpuHandles.h"
#include "platform/scene/Component.h"
#include "platform/scene/MeshExtents.h"

namespace dw {

// Draws a mesh of the renderer's registry by name (a primitive such as "Box" or "Sphere", or a
// model the game registered) at the object, scaled by `size` and the object's scale.
class MeshRenderer : public Component {
public:
    std::string mesh = "Box";
    Vec4 color{1.0f};
    Vec3 size{1.0f};
    bool receiveShadows = true;
    // The shader by name of its shared material, which every renderer naming that shader
    // shares ("" for none); behaviours copy it to give the renderer a material of its own.
    std::string shader;
    // A material of its own, given by code; none draws with the shared one.
    MaterialId material;

    // The drawn mesh's box in the object's own space: the mesh's extents as the runtime was
    // told them (the unit box about the origin for a mesh it was not told of), times `size`.
    Bounds localBounds() const;
    // World-space axis-aligned bounds of the drawn mesh.
    Bounds bounds() const;
};

}  // namespace dw
