// The level tools' commands, `solve` and `generate`, on the command line where the build has
// them: the browser's has not (their solver plays its games on threads, and the page would
// download them for nothing).
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace dw {

class LevelToolCommands {
public:
    // Adds the tools' commands to `app`, before it parses.
    explicit LevelToolCommands(CLI::App& app);
    ~LevelToolCommands();
    LevelToolCommands(const LevelToolCommands&) = delete;
    LevelToolCommands& operator=(const LevelToolCommands&) = delete;

    // After the parse: the exit code of the tool the command line named, with the assets
    // folder given; none when it named no tool.
    std::optional<int> run(const std::string& assets);

private:
    struct Commands;
    std::unique_ptr<Commands> commands_;
};

}  // namespace dw
