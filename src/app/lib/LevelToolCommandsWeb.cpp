// The page has no command line worth the tools: none are added.
#include "app/lib/LevelToolCommands.h"

namespace dw {

struct LevelToolCommands::Commands {};

LevelToolCommands::LevelToolCommands(CLI::App&) {}

LevelToolCommands::~LevelToolCommands() = default;

std::optional<int> LevelToolCommands::run(const std::string&) {
    return std::nullopt;
}

}  // namespace dw
