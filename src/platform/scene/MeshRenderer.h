#pragma once

#include <string>

#include "platform/canvas/GpuHandles.h"
#include "platform/scene/Component.h"

namespace dw {

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
};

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

    // World-space axis-aligned bounds of the drawn mesh.
    Bounds bounds() const;
};

}  // namespace dw
