#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dw {

// Where the scene and level files are looked for, in order. A folder the player named
// (flag, environment) is never passed over, so that a wrong one is reported rather than
// another played instead; a folder the program guessed counts only when it holds the scene.
enum class AssetsTrust { NamedByPlayer, Guessed };

struct AssetsCandidate {
    std::string from;  // how the folder was found, shown by --version and in errors
    std::filesystem::path dir;
    AssetsTrust trust = AssetsTrust::Guessed;
};

// The scene every data folder has; a folder without it is not the game's data.
inline constexpr const char* kAssetsSceneFile = "scenes/Game.json";

// The first candidate named by the player or, before it, the first guessed one that holds
// the scene; none when there is neither.
std::optional<AssetsCandidate> chooseAssetsDir(std::span<const AssetsCandidate> candidates);

// One line listing the candidates, for the message when none is usable.
std::string describeAssetsCandidates(std::span<const AssetsCandidate> candidates);

// The desktop program's candidates: the --assets flag (when not empty), $DRIFTWALK_ASSETS,
// then guessedAssetsCandidates().
std::vector<AssetsCandidate> desktopAssetsCandidates(const std::string& flag);

// The folders the program guesses: ../share/driftwalk beside the executable, and the source
// tree when the executable is still in the build tree it was built in (AssetsDirDesktop.cpp);
// in the browser the folder the page preloads instead (AssetsDirWeb.cpp).
std::vector<AssetsCandidate> guessedAssetsCandidates();

// The chosen folder of desktopAssetsCandidates(flag). Throws std::runtime_error naming every
// place looked in when none holds the scene, or naming the folder the player gave when it
// does not.
AssetsCandidate findAssetsDir(const std::string& flag);

}  // namespace dw
