#pragma once

#include "look/GroundLook.h"
#include "platform/gpu/RenderLook.h"

namespace dw {

// How the game's world looks: a snowfield under a cold winter sun, its ground drawn by the
// snow ground layer.
class WinterLook {
public:
    static RenderLook build();
    // The snowfield's paint alone.
    static GroundLook ground();
};

}  // namespace dw
