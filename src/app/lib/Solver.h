// Finds trails that win a level by itself: candidate trail sets played headless, many at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/lib/Autoplay.h"

namespace dw {

// What a frame of a candidate's game was for; measurements tell the walk from the rest.
enum class SolveFramePhase { Settling, Drawing, Walking };
// Called on the game's thread after every frame a candidate is played for. A plain function
// and a context, so that calling it costs no allocation itself.
using SolveFrameHook = void (*)(SolveFramePhase phase, void* context);

struct SolveOptions {
    // Wall-clock budget of the search, and how many games are played side by side.
    double seconds = 10.0;
    int threads = 2;
    // Seed of the search after the fixed difficulty samples. The same seed, sample count and
    // candidate limit give the same trails whatever the thread count.
    std::uint64_t seed = 1;
    // Candidate trail sets of the fixed sampling rule played for the difficulty (they are also
    // the search's first random restarts).
    int difficultySamples = 48;
    // Stop after this many candidate sets (0: only the time budget stops the search). With a
    // limit that is reached before the time budget, the outcome does not depend on the
    // machine's speed.
    std::int64_t maxCandidates = 0;
    // Shorten the winning trails (fewest waypoints) before reporting them.
    bool simplify = true;
    // For measurements (the benchmark counts allocations per frame); null: none.
    SolveFrameHook frameHook = nullptr;
    void* frameHookContext = nullptr;
};

// How hard the level is by the fixed sampling rule: the share of its samples that win.
struct SolveDifficulty {
    int samples = 0;  // sampled candidate sets played
    int wins = 0;
    double winShare = 0.0;  // wins / samples; smaller is harder
    int leaders = 0;
    int stickmen = 0;
    int waypoints = 0;  // points between leader and house over all winning trails
    int detours = 0;    // of those, the points that are not a stickman's spot
};

struct SolveResult {
    bool won = false;
    std::vector<DrawnTrail> trails;  // one per leader, from the leader to the middle of its house
    bool needsBentRoutes = false;    // straight trails from each leader to its house do not win
    SolveDifficulty difficulty;
    std::int64_t candidates = 0;  // candidate trail sets played, samples included
    double seconds = 0.0;
    // Why no win was looked for or found, when there is none (empty after a win).
    std::string reason;

    // The level files' solution object, with the difficulty beside it:
    // {"trails": [{"leader": ..., "path": [[x, z], ...]}], "needsBentRoutes": b, "difficulty":
    // {...}}
    nlohmann::ordered_json solutionJson() const;
};

// Solves a level document (a level file's contents; its "solution", if any, is never read).
// `assets` is the data folder whose scenes/Game.json the level is played in. Throws LoadError
// naming `fileName` when the document is not a usable level.
SolveResult solveLevel(const nlohmann::json& levelDocument, const std::filesystem::path& assets,
                       const SolveOptions& options, const std::string& fileName = "level");

// The level file behind entry `entry` of the game's level list, read; throws LoadError when
// there is no such entry or file. `fileName` is set to the file's path inside `assets`.
nlohmann::json levelDocumentOfEntry(const std::filesystem::path& assets, int entry,
                                    std::string& fileName);

}  // namespace dw
