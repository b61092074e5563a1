/*
 * Asks fontconfig for the files that best match a family in regular and in bold, loading a fresh
 * configuration for each lookup and throwing when a match yields no file.
 */
#include "platform/gpu/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <stdexcept>

// Fonts through fontconfig; the browser's twin is FontLocatorWeb.cpp.
namespace dw {

namespace {

std::string bestMatch(FcConfig* config, const std::string& query) {
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>(query.c_str())), &FcPatternDestroy);
    // Both substitutions have to fill in the pattern before FcFontMatch, which expects a completed
    // one.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(config, pattern.get(), &result), &FcPatternDestroy);
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        throw std::runtime_error("no font found for \"" + query + "\"");
    }
    // The path belongs to the match pattern, so it is copied into the returned string before that
    // pattern is destroyed.
    return reinterpret_cast<const char*>(file);
}

}  // namespace

FontLocator::Faces FontLocator::find(const std::string& family) {
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(),
                                                                 &FcConfigDestroy);
    if (!config) {
        throw std::runtime_error("fontconfig cannot load its configuration");
    }
    // Weight is part of the query text: "Sans" is looked up again as "Sans:bold".
    return {bestMatch(config.get(), family), bestMatch(config.get(), family + ":bold")};
}

}  // namespace dw
