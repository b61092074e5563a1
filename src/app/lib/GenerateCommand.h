// `driftwalk generate`: writes new level files, each proven by the solver, from idea families.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace dw {

struct GenerateCommandOptions {
    std::uint64_t seed = 1;
    int count = 10;
    std::vector<std::string> ideas;
    std::string out;
    int threads = 0;
    int first = 1;
    std::int64_t solverCandidates = 600;
    bool listIdeas = false;
    std::string assets;
};

CLI::App* addGenerateCommand(CLI::App& app, GenerateCommandOptions& options);

// 0 when every level asked for was written, 3 when fewer were kept within the draws allowed,
// 1 on bad input.
int generateCommand(const GenerateCommandOptions& options);

}  // namespace dw
