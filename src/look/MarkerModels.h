#pragma once

#include "platform/gpu/MeshData.h"

namespace dw {

// The small markers of path drawing.
class MarkerModels {
public:
    // A path dot: a flat disc of radius 0.5 lying on y = 0, open underneath.
    static MeshData dot(Detail detail);
    // A hand pointing down, its fingertip at the origin, about one unit tall; the skin keeps its
    // own paint and the sleeve cuff takes the draw colour.
    static MeshData hand(Detail detail);
    // An arrow pointing down, its tip at the origin, 0.9 units long.
    static MeshData arrow();
};

}  // namespace dw
