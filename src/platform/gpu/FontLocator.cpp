#include "platform/gpu/FontLocator.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace dw {

#ifdef __EMSCRIPTEN__

// The browser has no fontconfig: the page preloads the two faces the game draws with.
std::string FontLocator::find(const std::string& family, bool bold) {
    std::string file = bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf";
    if (!std::filesystem::exists(file)) {
        throw std::runtime_error("no font found for \"" + family + "\": " + file +
                                 " was not preloaded");
    }
    return file;
}

#else

std::string FontLocator::find(const std::string& family, bool bold) {
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(),
                                                                 &FcConfigDestroy);
    if (!config) {
        throw std::runtime_error("fontconfig cannot load its configuration");
    }
    std::string query = family + (bold ? ":bold" : "");
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>(query.c_str())), &FcPatternDestroy);
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(config.get(), pattern.get(), &result), &FcPatternDestroy);
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        throw std::runtime_error("no font found for \"" + query + "\"");
    }
    return reinterpret_cast<const char*>(file);
}

#endif

}  // namespace dw
