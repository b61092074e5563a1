/*
 * Connects the generate subcommand to the level generator and reports the outcome as an exit
 * status. Parsing fills an options struct, which generateCommand reads afterwards. That either
 * lists the idea families and stops, or generates all the levels, writes one file for each and
 * then an index of them. Errors and the closing statistics go to stderr, the list of ideas to
 * stdout.
 */
#include "app/lib/GenerateCommand.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/lib/AssetsDir.h"
#include "app/lib/Generator.h"
#include "app/lib/PlayerMessage.h"

namespace dw {

namespace {

constexpr int kAllWritten = 0;
// Also returned for any exception caught while generating or writing, not just for wrong flags.
constexpr int kBadInput = 1;
constexpr int kTooFew = 3;

int failWith(const std::string& message) {
    const std::string line = "driftwalk: " + withoutControlCharacters(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    return kBadInput;
}

// Closes before testing the stream, since buffered text may fail to reach the disk only then. A
// file that could not be opened is caught by the same test.
void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// What the shipping script orders and plots by: one entry per file, in the order written.
nlohmann::ordered_json indexOf(const GenerateSummary& summary) {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const GeneratedLevel& level : summary.kept) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry["file"] = level.name + ".json";
        entry["family"] = level.family;
        // The family of a kept level must be one the lookup finds, as its result is dereferenced
        // directly.
        entry["hint"] = ideaFamilyNamed(level.family)->hint;
        entry["signature"] = level.signature;
        // Keeps three decimals: 0.73456 becomes 734.56, rounds to 735 and is stored as 0.735.
        entry["hardness"] = std::round(level.hardness * 1000.0) / 1000.0;
        entry["difficulty"] = level.solved.solutionJson()["difficulty"];
        levels.push_back(entry);
    }
    nlohmann::ordered_json index = nlohmann::ordered_json::object();
    index["levels"] = levels;
    return index;
}

}  // namespace

// The flags are bound to the fields of options by reference, so the struct must outlive the parse;
// a flag that is not given leaves its field as it was. The out folder is not marked as required
// here because listing the ideas works without it.
CLI::App* addGenerateCommand(CLI::App& app, GenerateCommandOptions& options) {
    auto* command = app.add_subcommand(
        "generate", "write new level files from idea families, each won by the solver");
    command->add_option("--seed", options.seed, "the same seed writes the same files");
    command->add_option("--count", options.count, "levels to keep")->check(CLI::Range(1, 10000));
    command->add_option("--idea", options.ideas, "idea family to draw from (repeatable)");
    command->add_option("--out", options.out, "folder to write the level files into");
    command->add_option("--threads", options.threads, "levels solved side by side (0: cores)")
        ->check(CLI::Range(0, 256));
    command->add_option("--first", options.first, "number of the first file, Level<N>.json")
        ->check(CLI::Range(1, 9999));
    command
        ->add_option("--solver-candidates", options.solverCandidates,
                     "candidate trail sets each solve may play")
        ->check(CLI::Range(std::int64_t{60}, std::int64_t{1} << 30));
    command->add_flag("--list-ideas", options.listIdeas, "print the idea families and stop");
    return command;
}

int generateCommand(const GenerateCommandOptions& options) {
    if (options.listIdeas) {
        for (const IdeaFamily& family : ideaFamilies()) {
            std::printf("%s: %s%s\n", family.name.c_str(), family.idea.c_str(),
                        family.bent ? "" : " (straight trails win)");
        }
        return kAllWritten;
    }
    if (options.out.empty()) {
        return failWith("generate needs --out DIR, the folder to write the level files into");
    }
    GenerateOptions generate;
    generate.seed = options.seed;
    generate.count = options.count;
    generate.ideas = options.ideas;
    generate.threads = options.threads;
    generate.firstNumber = options.first;
    generate.solverCandidates = options.solverCandidates;
    GenerateSummary summary;
    try {
        const std::filesystem::path assets = findAssetsDir(options.assets).dir;
        const std::filesystem::path out(options.out);
        std::error_code error;
        // The error code keeps this call from throwing. The test below decides instead: a folder
        // that already exists is fine, while a plain file of that name is refused.
        std::filesystem::create_directories(out, error);
        if (!std::filesystem::is_directory(out)) {
            return failWith("cannot make the folder " + quotedInput(options.out));
        }
        // Returns before the first file is written, so a failure in here leaves the folder without
        // new levels. The index comes last, once each level file it names has been written.
        summary = generateLevels(generate, assets);
        for (const GeneratedLevel& level : summary.kept) {
            writeText(out / (level.name + ".json"), level.file.dump(1) + "\n");
        }
        writeText(out / "generated.json", indexOf(summary).dump(1) + "\n");
    } catch (const std::exception& error) {
        return failWith(playerMessage(error));
    }
    // Twelve levels kept in 90 seconds make 60 * 12 / 90 = 8 a minute; a time of zero gives 0
    // rather than a division by zero.
    const double perMinute = summary.seconds > 0.0
                                 ? 60.0 * static_cast<double>(summary.kept.size()) / summary.seconds
                                 : 0.0;
    std::fprintf(stderr,
                 "generate: kept %zu of %d layouts drawn (%d not won or crowded, %d bend claim "
                 "wrong, %d like a kept layout) in %.1f s: %.1f levels a minute\n",
                 summary.kept.size(), summary.drawn, summary.unsolved, summary.bendMismatch,
                 summary.sameLayout, summary.seconds, perMinute);
    // Falling short is not an error of input: the levels that were kept and their index stay on
    // disk, and the separate status lets a calling script tell the two apart.
    if (static_cast<int>(summary.kept.size()) < options.count) {
        std::fprintf(stderr, "driftwalk: generate kept only %zu of the %d levels asked for\n",
                     summary.kept.size(), options.count);
        return kTooFew;
    }
    return kAllWritten;
}

}  // namespace dw
