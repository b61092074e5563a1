#pragma once

#include <string>
#include <vector>

#include "platform/canvas/GpuHandles.h"

namespace dw {

class Gpu;

// The footprint images the game draws itself, by the names scene files give them. Each is
// handed to a GPU as a texture the first time that GPU is asked for it.
class FootprintShapes {
public:
    static constexpr int kSize = 64;

    static const std::vector<std::string>& names();
    static bool known(const std::string& name);
    // None for a name that is not one of ours.
    static TextureId texture(Gpu& gpu, const std::string& name);
};

}  // namespace dw
