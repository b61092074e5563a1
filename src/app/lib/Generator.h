// Makes new levels from idea families: layouts drawn from a seeded random source, each kept only
// when the solver wins it, straight trails lose it where the family bends, and it looks like no
// kept level.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/lib/Solver.h"
#include "platform/math/Math.h"

namespace dw {

// One player slot of a planned level, as ground points (x, z).
struct SlotLayout2d {
    int slot = 1;
    Vec2 leader{};
    Vec2 house{};
    std::vector<Vec2> stickmen;
};

struct LevelLayout {
    std::vector<SlotLayout2d> slots;
};

// A family of levels that teach one idea (or a mix of them); `make` draws one layout.
struct IdeaFamily {
    std::string name;  // as --idea names it
    std::string idea;  // the level file's "idea"
    std::string hint;  // shown for the first seconds where the family first appears
    bool bent = true;  // straight trails must lose its levels
    std::function<LevelLayout(std::uint64_t seed)> make;
};

const std::vector<IdeaFamily>& ideaFamilies();
const IdeaFamily* ideaFamilyNamed(const std::string& name);

// The layout's positions rounded to half a unit, slot by slot: two levels with the same
// signature play alike whatever seed drew them.
std::string layoutSignature(const LevelLayout& layout);

// How far a figure may stand from its counterpart in a layout that looks alike: less than two
// figures must stand apart, so it sits where the other level's figure stood.
inline constexpr float kLikenessDistance = 1.3f;

// Whether the two layouts would look alike on the contact sheet, whatever their families:
// as many slots, matched one to one in any order (a slot's colour does not change the puzzle),
// as drawn or with one of them mirrored left to right, each leader and house within
// kLikenessDistance of its counterpart, and the stickmen paired, slot by slot, with ones within
// that distance, at most one stickman of each level left over (a stickman more, or one stickman
// elsewhere, on the same board is the same picture).
bool layoutsLookAlike(const LevelLayout& a, const LevelLayout& b);

// The level file for `layout`, in the shipped format: the level object `name` (hidden) with its
// board, hand, slots, followers and snow, the idea text, a hint when given, and the solution.
nlohmann::ordered_json levelFileOf(const std::string& name, const LevelLayout& layout,
                                   const std::string& idea, const std::string& hint,
                                   const std::vector<DrawnTrail>& trails, bool needsBentRoutes);

struct GenerateOptions {
    std::uint64_t seed = 1;
    int count = 10;
    std::vector<std::string> ideas;  // family names; empty: every family
    int threads = 0;                 // 0: one per core
    int firstNumber = 1;             // files Level<firstNumber>.json on
    // Candidate trail sets each solve may play: the search ends by count, never by the clock,
    // so the same seed keeps the same levels on any machine.
    std::int64_t solverCandidates = 600;
    // Candidate sets each solve samples for the difficulty (the solver's default unless told).
    int solverSamples = SolveOptions{}.difficultySamples;
    // Layouts drawn before giving up, per level asked for.
    int attemptsPerLevel = 40;
};

struct GeneratedLevel {
    std::string family;
    std::string name;
    std::string signature;
    std::uint64_t drawSeed = 0;
    LevelLayout layout;
    SolveResult solved;
    nlohmann::ordered_json file;
    // The solver's difficulty folded into one number; larger is harder.
    double hardness = 0.0;
};

struct GenerateSummary {
    std::vector<GeneratedLevel> kept;
    int drawn = 0;
    int unsolved = 0;
    int bendMismatch = 0;  // straight trails won a bent family's level, or lost a straight one's
    int sameLayout = 0;    // looked like a kept level (layoutsLookAlike)
    double seconds = 0.0;
};

// Draws layouts in a fixed order (draw k comes from the seed and k alone), solves them on
// `threads` workers and keeps them in draw order, so the result never depends on timing.
// Throws LoadError when the assets are unusable, std::invalid_argument for an unknown idea.
GenerateSummary generateLevels(const GenerateOptions& options, const std::filesystem::path& assets);

double hardnessOf(const SolveResult& solved);

}  // namespace dw
