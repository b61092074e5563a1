#include "platform/gpu/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <stdexcept>

namespace dw {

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

}  // namespace dw
