/*
 * Builds an ordered list of possible data folders, picks one and turns a failed search into an
 * error the player can act on. findAssetsDir runs the whole path: desktopAssetsCandidates
 * collects, chooseAssetsDir picks, and the pick is then checked for the scene. Nothing is cached,
 * so each call reads the environment and the disk again.
 */
#include "app/lib/AssetsDir.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace dw {

namespace {

// The error code overload makes a missing or unreadable folder count as false instead of throwing,
// so the search can move on to the next candidate.
bool holdsScene(const std::filesystem::path& dir) {
    std::error_code error;
    return std::filesystem::is_regular_file(dir / kAssetsSceneFile, error);
}

}  // namespace

std::optional<AssetsCandidate> chooseAssetsDir(std::span<const AssetsCandidate> candidates) {
    for (const AssetsCandidate& candidate : candidates) {
        // A named folder is returned before the disk is looked at, so the caller must still check
        // that it holds the scene.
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
        // When the path can't be made absolute, the flag is kept as it was typed.
        auto dir = std::filesystem::absolute(flag, error);
        candidates.push_back(
            {"--assets", error ? std::filesystem::path(flag) : dir, AssetsTrust::NamedByPlayer});
    }
    // A variable that is set but empty counts as not set.
    if (const char* assets = std::getenv("DRIFTWALK_ASSETS"); assets && *assets) {
        candidates.push_back({"DRIFTWALK_ASSETS", assets, AssetsTrust::NamedByPlayer});
    }
    const auto guessed = guessedAssetsCandidates();
    candidates.insert(candidates.end(), guessed.begin(), guessed.end());
    return candidates;
}

AssetsCandidate findAssetsDir(const std::string& flag) {
    const auto candidates = desktopAssetsCandidates(flag);
    const auto chosen = chooseAssetsDir(candidates);
    // Guessed folders have passed this test already, so it is there for the ones the player named.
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
