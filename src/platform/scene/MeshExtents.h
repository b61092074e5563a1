#pragma once

// How far each named mesh reaches in its own space, for code that frames, places or picks what
// a mesh renderer draws without drawing it.

#include <map>
#include <string>
#include <string_view>

#include "platform/math/Math.h"

namespace dw {

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
};

// Each mesh's box at size 1, measured from its vertices by whoever makes the meshes, once, as
// they are made. A model need not fill the unit box about its origin: it may stand on its
// origin, or reach past the box to the sides or above it.
class MeshExtents {
public:
    void set(const std::string& name, Bounds extent);
    // A name never set is the unit box about the origin: a mesh the renderer does not know
    // draws as that box.
    Bounds of(std::string_view name) const;

private:
    std::map<std::string, Bounds, std::less<>> extents_;
};

}  // namespace dw
