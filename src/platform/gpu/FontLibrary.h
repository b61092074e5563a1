#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/gpu/FontLocator.h"

struct _TTF_Font;

namespace dw {

// The interface font in every size and weight asked for, opened once each.
class FontLibrary {
public:
    // Throws std::runtime_error when SDL_ttf cannot start or the family is not installed.
    explicit FontLibrary(const std::string& family = "DejaVu Sans");
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    _TTF_Font* font(int pixelSize, bool bold);
    static int clampSize(int pixelSize);

private:
    explicit FontLibrary(FontLocator::Faces faces);

    std::string regularFile_;
    std::string boldFile_;
    std::map<std::pair<int, bool>, _TTF_Font*> fonts_;
};

}  // namespace dw
