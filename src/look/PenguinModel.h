#pragma once

#include "platform/gpu/MeshData.h"

namespace dw {

// The demo walker: a penguin with its feet on y = 0, one unit tall, facing +z. Its feet and
// flippers are bound to the leg and arm bones, hung from the stickman's hip and shoulder
// pivots so the same walk cycle waddles them.
class PenguinModel {
public:
    static MeshData build(Detail detail);
};

}  // namespace dw
