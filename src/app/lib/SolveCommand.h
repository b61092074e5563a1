// `driftwalk solve`: finds winning trails for one level and prints them as its solution.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace dw {

struct SolveCommandOptions {
    std::optional<int> level;  // an entry of the game's level list
    std::string file;          // or a level file
    double seconds = 10.0;
    int threads = 2;
    std::uint64_t seed = 1;
    int samples = 48;
    std::int64_t maxCandidates = 0;
    std::string assets;
};

CLI::App* addSolveCommand(CLI::App& app, SolveCommandOptions& options);

// 0 with a win printed, 3 when none was found within the budget, 1 on bad input.
int solveCommand(const SolveCommandOptions& options);

}  // namespace dw
