/*
 * Gets the file paths of a family's regular and bold faces. In the browser these are two fixed
 * files, checked for existence, and the family only appears in the error. Elsewhere one fontconfig
 * configuration is loaded and bestMatch queries it twice, the second time with ":bold" added to
 * the family.
 */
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

#else

namespace {

std::string bestMatch(FcConfig* config, const std::string& query) {
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>(query.c_str())), &FcPatternDestroy);
    // fontconfig needs both substitutions made in the pattern before FcFontMatch.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(config, pattern.get(), &result), &FcPatternDestroy);
    FcChar8* file = nullptr;
    // The match is the nearest font, so an unknown family usually yields a substitute, not the
    // exception.
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        throw std::runtime_error("no font found for \"" + query + "\"");
    }
    // The path belongs to the match, so it is copied into the string before the match is
    // destroyed.
    return reinterpret_cast<const char*>(file);
}

}  // namespace

FontLocator::Faces FontLocator::find(const std::string& family) {
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(),
                                                                 &FcConfigDestroy);
    if (!config) {
        throw std::runtime_error("fontconfig cannot load its configuration");
    }
    return {bestMatch(config.get(), family), bestMatch(config.get(), family + ":bold")};
}

#endif

}  // namespace dw
