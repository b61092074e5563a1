#include "app/lib/AssetsDir.h"

#include <system_error>

namespace dw {

namespace {

std::optional<std::filesystem::path> executablePath() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    return path;
}

// True when `path` is `folder` or lies somewhere under it, judged by whole components.
bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const auto normalPath = path.lexically_normal();
    const auto normalFolder = folder.lexically_normal();
    auto inPath = normalPath.begin();
    for (const auto& part : normalFolder) {
        if (part.empty()) {
            continue;  // the trailing separator of "a/b/"
        }
        if (inPath == normalPath.end() || *inPath != part) {
            return false;
        }
        ++inPath;
    }
    return true;
}

}  // namespace

std::vector<AssetsCandidate> guessedAssetsCandidates() {
    std::vector<AssetsCandidate> candidates;
    const auto executable = executablePath();
    if (executable) {
        candidates.push_back(
            {"installed",
             (executable->parent_path() / DRIFTWALK_INSTALLED_ASSETS).lexically_normal(),
             AssetsTrust::Guessed});
    }
    // An installed copy must never read a checkout that happens to still be on the disk: it
    // would play levels that do not match the program.
    if (!executable || isInside(*executable, DRIFTWALK_BUILD_DIR)) {
        candidates.push_back({"source tree", DRIFTWALK_DATA_DIR, AssetsTrust::Guessed});
    }
    return candidates;
}

}  // namespace dw
