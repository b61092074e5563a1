/*
 * Opens fonts on demand and keeps them until the library goes. The two font files are looked up
 * once, before SDL_ttf starts; font() then clamps the size, searches by size and weight, and opens
 * a file only on a miss. The library owns the fonts, so callers must not close them or use them
 * after it is destroyed.
 */
#include "platform/gpu/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

#include "platform/gpu/FontLocator.h"

namespace dw {

namespace {

constexpr int kSmallestSize = 4;
constexpr int kLargestSize = 300;

}  // namespace

FontLibrary::FontLibrary(const std::string& family) : FontLibrary(FontLocator::find(family)) {}

FontLibrary::FontLibrary(FontLocator::Faces faces)
    : regularFile_(std::move(faces.regular)), boldFile_(std::move(faces.bold)) {
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("SDL_ttf does not start: ") + TTF_GetError());
    }
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts_) {
        // Fonts must be closed before TTF_Quit shuts SDL_ttf down.
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

int FontLibrary::clampSize(int pixelSize) {
    return std::clamp(pixelSize, kSmallestSize, kLargestSize);
}

TTF_Font* FontLibrary::font(int pixelSize, bool bold) {
    // The key holds the clamped size, so 2 and 4 share one font.
    std::pair<int, bool> key{clampSize(pixelSize), bold};
    auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return found->second;
    }
    const std::string& file = bold ? boldFile_ : regularFile_;
    TTF_Font* opened = TTF_OpenFont(file.c_str(), key.first);
    if (opened == nullptr) {
        throw std::runtime_error("cannot open font " + file + ": " + TTF_GetError());
    }
    fonts_.emplace(key, opened);
    return opened;
}

}  // namespace dw
