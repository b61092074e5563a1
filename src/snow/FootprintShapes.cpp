/*
 * Hands out footprint textures by shape name, with the GPU's table of named textures as the cache,
 * so nothing but the constant list of names is held here.
 */
#include "snow/FootprintShapes.h"

#include <algorithm>

#include "platform/canvas/Gpu.h"
#include "snow/FootprintShape.h"

namespace dw {

namespace {

constexpr const char* kBoot = "Boot";
constexpr const char* kTexturePrefix = "footprint:";

}  // namespace

const std::vector<std::string>& FootprintShapes::names() {
    static const std::vector<std::string> all{kBoot};
    return all;
}

bool FootprintShapes::known(const std::string& name) {
    const std::vector<std::string>& all = names();
    return std::find(all.begin(), all.end(), name) != all.end();
}

TextureId FootprintShapes::texture(Gpu& gpu, const std::string& name) {
    if (!known(name)) {
        return {};
    }
    const std::string textureName = kTexturePrefix + name;
    TextureId found = gpu.findTexture(textureName);
    if (!found.valid()) {
        found = gpu.makeTexture(kSize, kSize, ColorFormat::R8, FootprintShape::build(kSize));
        // The name is what the findTexture above looks for, so without it each request would build
        // another image and texture.
        gpu.nameTexture(found, textureName);
    }
    return found;
}

}  // namespace dw
