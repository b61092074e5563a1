#include "platform/gpu/FontLocator.h"

#include <filesystem>
#include <stdexcept>

// The browser has no fontconfig: the page preloads the two faces the game draws with.
namespace dw {

FontLocator::Faces FontLocator::find(const std::string& family) {
    Faces faces{"/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf"};
    for (const std::string& file : {faces.regular, faces.bold}) {
        if (!std::filesystem::exists(file)) {
            throw std::runtime_error("no font found for \"" + family + "\": " + file +
                                     " was not preloaded");
        }
    }
    return faces;
}

}  // namespace dw
