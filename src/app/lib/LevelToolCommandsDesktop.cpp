/*
 * Adds the `solve` and `generate` commands to the command line and, after the parse, runs the one
 * that was named.
 */
#include <CLI/CLI.hpp>

#include "app/lib/GenerateCommand.h"
#include "app/lib/LevelToolCommands.h"
#include "app/lib/SolveCommand.h"

namespace dw {

// Kept on the heap, so the options stay at one address from the constructor until run reads them.
struct LevelToolCommands::Commands {
    SolveCommandOptions solveOptions;
    CLI::App* solve = nullptr;
    GenerateCommandOptions generateOptions;
    CLI::App* generate = nullptr;
};

LevelToolCommands::LevelToolCommands(CLI::App& app) : commands_(std::make_unique<Commands>()) {
    commands_->solve = addSolveCommand(app, commands_->solveOptions);
    commands_->generate = addGenerateCommand(app, commands_->generateOptions);
}

LevelToolCommands::~LevelToolCommands() = default;

std::optional<int> LevelToolCommands::run(const std::string& assets) {
    // A CLI::App tests true once the parse has met it. The assets folder is filled in just before
    // the tool starts.
    if (*commands_->solve) {
        commands_->solveOptions.assets = assets;
        return solveCommand(commands_->solveOptions);
    }
    if (*commands_->generate) {
        commands_->generateOptions.assets = assets;
        return generateCommand(commands_->generateOptions);
    }
    return std::nullopt;
}

}  // namespace dw
