#pragma once

#include <string>

namespace dw {

// Finds a system font file through fontconfig; no font is shipped with the game. In the
// browser, where there is no fontconfig, the files are the ones the page preloads.
class FontLocator {
public:
    // The file of the best match for `family`; throws std::runtime_error when fontconfig has
    // nothing to offer.
    static std::string find(const std::string& family, bool bold);
};

}  // namespace dw
