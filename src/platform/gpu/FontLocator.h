#pragma once

#include <string>

namespace dw {

// Finds a system font file through fontconfig; no font is shipped with the game. In the
// browser, where there is no fontconfig, the files are the ones the page preloads.
class FontLocator {
public:
    struct Faces {
        std::string regular;
        std::string bold;
    };

    // The files of the best regular and bold matches for `family`, from one reading of
    // fontconfig's configuration (each reading costs some milliseconds); throws
    // std::runtime_error when fontconfig has nothing to offer.
    static Faces find(const std::string& family);
};

}  // namespace dw
