#include "app/lib/AssetsDir.h"

namespace dw {

// In the browser the page preloads the data into the virtual file system, here.
std::vector<AssetsCandidate> guessedAssetsCandidates() {
    return {{"preloaded", "/data", AssetsTrust::Guessed}};
}

}  // namespace dw
