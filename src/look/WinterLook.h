#pragma once

#include "platform/gpu/RenderLook.h"

namespace dw {

// How the game's world looks: a snowfield under a cold winter sun.
class WinterLook {
public:
    static RenderLook build();
};

}  // namespace dw
