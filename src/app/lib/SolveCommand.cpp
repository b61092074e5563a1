/*
 * Defines the options of the solve command and runs it. solveCommand loads the level from the
 * game's list or from a file, passes it to solveLevel and reports the result. Messages go to
 * stderr and only a winning solution goes to stdout, so the output can be redirected into a file;
 * the exit code tells a win, bad input and no win apart.
 */
#include "app/lib/SolveCommand.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>

#include "app/lib/AssetsDir.h"
#include "app/lib/PlayerMessage.h"
#include "app/lib/Solver.h"
#include "platform/json/JsonError.h"

namespace dw {

namespace {

constexpr int kWon = 0;
constexpr int kBadInput = 1;
constexpr int kNoWin = 3;

// The message may quote file names or JSON text, so control characters are filtered out first.
// fwrite takes the line as plain bytes, which lets a percent sign in it print as it is.
int failWith(const std::string& message) {
    const std::string line = "driftwalk: " + withoutControlCharacters(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    return kBadInput;
}

nlohmann::json readLevelFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw LoadError(path, "", "cannot be read");
    }
    try {
        // Parser errors are thrown again as LoadError, so that the message names the file.
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& error) {
        throw LoadError(path, "", std::string("is not JSON: ") + error.what());
    }
}

}  // namespace

CLI::App* addSolveCommand(CLI::App& app, SolveCommandOptions& options) {
    auto* command = app.add_subcommand(
        "solve", "find trails that win a level without its reference solution, print them");
    auto* level = command->add_option("--level", options.level, "entry of the level list to solve");
    auto* file = command->add_option("--file", options.file, "level file to solve");
    // Excluded in both directions, so giving both options is a parse error; giving neither is
    // caught in solveCommand.
    level->excludes(file);
    file->excludes(level);
    command->add_option("--seconds", options.seconds, "time budget of the search")
        ->check(CLI::Range(0.0, 86400.0));
    command->add_option("--threads", options.threads, "games played side by side")
        ->check(CLI::Range(1, 256));
    command->add_option("--seed", options.seed, "seed of the search after the difficulty samples");
    command
        ->add_option("--samples", options.samples,
                     "candidate trail sets sampled for the difficulty")
        ->check(CLI::Range(0, 100000));
    command
        ->add_option("--max-candidates", options.maxCandidates,
                     "stop after this many candidate trail sets (0: time only)")
        ->check(CLI::Range(std::int64_t{0}, std::int64_t{1} << 40));
    return command;
}

int solveCommand(const SolveCommandOptions& options) {
    if (!options.level && options.file.empty()) {
        return failWith("solve needs --level N or --file LEVEL.json");
    }
    std::string shown;
    SolveResult result;
    SolveOptions solve;
    solve.seconds = options.seconds;
    solve.threads = options.threads;
    solve.seed = options.seed;
    solve.difficultySamples = options.samples;
    solve.maxCandidates = options.maxCandidates;
    try {
        const std::filesystem::path assets = findAssetsDir(options.assets).dir;
        nlohmann::json document;
        if (options.level) {
            // Fills shown with the name of the file that holds the level; with --file it is the
            // path as given.
            document = levelDocumentOfEntry(assets, *options.level, shown);
        } else {
            shown = options.file;
            document = readLevelFile(options.file);
        }
        result = solveLevel(document, assets, solve, shown);
    } catch (const std::exception& error) {
        return failWith(playerMessage(error));
    }
    // 480 candidates in 10 s on 2 threads are 24.0 sets per second per thread. A run of zero
    // seconds reports 0 instead of dividing by it.
    const double perThread = result.seconds > 0.0
                                 ? static_cast<double>(result.candidates) / result.seconds /
                                       static_cast<double>(solve.threads)
                                 : 0.0;
    std::fprintf(stderr,
                 "solve %s: %s; %lld candidate trail sets in %.2f s on %d threads "
                 "(%.1f sets/s per thread)\n",
                 withoutControlCharacters(shown).c_str(),
                 result.won ? "won" : withoutControlCharacters(result.reason).c_str(),
                 static_cast<long long>(result.candidates), result.seconds, solve.threads,
                 perThread);
    // The line above already gave the reason; stdout stays empty without a win.
    if (!result.won) {
        return kNoWin;
    }
    const std::string text = result.solutionJson().dump(1) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    return kWon;
}

}  // namespace dw
