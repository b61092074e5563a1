#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dw {

// What the check found out about one entry of the level list.
struct LevelVerdict {
    int entry = 0;
    std::string level;     // the level object's name
    std::string idea;      // what the level teaches, from its file
    std::string solution;  // outcome of the reference solution, with the houses
    std::string straight;  // outcome of straight trails, with the houses
    std::vector<std::string> problems;
    bool passed() const { return problems.empty(); }
};

// Proves a level of the shipped cycle: its objects hang together, its reference solution wins
// when drawn headless through the real input chain, and its bend mark tells the truth (marked:
// straight trails from each leader to its house do not win; unmarked: they do). Each play
// starts from an empty data folder under `scratch`.
class LevelCheck {
public:
    LevelCheck(std::filesystem::path scratch, std::filesystem::path assets)
        : scratch_(std::move(scratch)), assets_(std::move(assets)) {}

    // The level object's name at each entry of the level manager's list. Throws LoadError when
    // the scene files are unusable.
    std::vector<std::string> entries() const;
    LevelVerdict check(int entry) const;

    // A level file's guide for the ghost finger must hold its solution's trails; the solver's
    // proof of a new answer switches this off, since the level's guide cannot know it yet.
    bool guideMustMatch = true;

private:
    std::filesystem::path scratch_;
    std::filesystem::path assets_;
};

}  // namespace dw
