#pragma once

#include "platform/gpu/MeshData.h"

namespace dw {

// A house on y = 0 with a one-unit square floor, its door facing +z. Walls take the draw
// colour, the roof a darker shade of it; door, windows and chimney keep their own paint.
class HouseModel {
public:
    static MeshData build();
};

}  // namespace dw
