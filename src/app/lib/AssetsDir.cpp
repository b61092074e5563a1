#include "app/lib/AssetsDir.h"

#include <cstdlib>
#include <stdexcept>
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

bool holdsScene(const std::filesystem::path& dir) {
    std::error_code error;
    return std::filesystem::is_regular_file(dir / kAssetsSceneFile, error);
}

}  // namespace

std::optional<AssetsCandidate> chooseAssetsDir(std::span<const AssetsCandidate> candidates) {
    for (const AssetsCandidate& candidate : candidates) {
        if (candidate.trust == AssetsTrust::NamedByPlayer || holdsScene(candidate.dir)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::string describeAssetsCandidates(std::span<const AssetsCandidate> candidates) {
    std::string text;
    for (const AssetsCandidate& candidate : candidates) {
        text += (text.empty() ? "" : ", ") + candidate.dir.string() + " (" + candidate.from + ")";
    }
    return text.empty() ? "nowhere" : text;
}

std::vector<AssetsCandidate> desktopAssetsCandidates(const std::string& flag) {
    std::vector<AssetsCandidate> candidates;
    if (!flag.empty()) {
        // Absolute, so that --version names the folder wherever it is read from.
        std::error_code error;
        auto dir = std::filesystem::absolute(flag, error);
        candidates.push_back(
            {"--assets", error ? std::filesystem::path(flag) : dir, AssetsTrust::NamedByPlayer});
    }
    if (const char* assets = std::getenv("DRIFTWALK_ASSETS"); assets && *assets) {
        candidates.push_back({"DRIFTWALK_ASSETS", assets, AssetsTrust::NamedByPlayer});
    }
#ifdef __EMSCRIPTEN__
    // In the browser the page preloads the data into the virtual file system, here.
    candidates.push_back({"preloaded", "/data", AssetsTrust::Guessed});
    return candidates;
#endif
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

AssetsCandidate findAssetsDir(const std::string& flag) {
    const auto candidates = desktopAssetsCandidates(flag);
    const auto chosen = chooseAssetsDir(candidates);
    if (chosen && !holdsScene(chosen->dir)) {
        throw std::runtime_error(chosen->dir.string() + " (given by " + chosen->from +
                                 ") holds no " + kAssetsSceneFile);
    }
    if (chosen) {
        return *chosen;
    }
    throw std::runtime_error("no game data found (looked for " + std::string(kAssetsSceneFile) +
                             " in " + describeAssetsCandidates(candidates) +
                             "); give the folder with --assets DIR");
}

}  // namespace dw
