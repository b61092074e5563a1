/*
 * Parses the command line and hands control to one command, whose return value becomes the exit
 * code. The run command has three modes, random play, reference solutions or an input script, and
 * each builds a GameSession and drives it headless, with an optional trace and its own form of
 * result. The check command goes through the level list and then loads the remaining scenes. Modes
 * that must not touch the player's saved settings work in a scratch folder, which has to outlive
 * the session using it. In run, check and version an exception ends as a line on stderr and exit
 * code 1.
 */
#include "app/lib/Commands.h"

#include <unistd.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/lib/AssetsDir.h"
#include "app/lib/Autoplay.h"
#include "app/lib/GameSession.h"
#include "app/lib/HeadlessRunner.h"
#include "app/lib/LevelCheck.h"
#include "app/lib/Monkey.h"
#include "app/lib/PlayCommand.h"
#include "app/lib/TextFile.h"
#include "level/ManagerLevels.h"
#include "platform/analytics/AnalyticsQueue.h"
#include "platform/store/DefaultDataDir.h"
#include "platform/store/PrefsDatabase.h"

namespace dw {

namespace {

// Filled by the parser from the flags of the run command, except assets, which is copied in after
// parsing. The optional members tell "not given" from a value, so a missing frameDt can leave the
// script's own frame time in force.
struct RunOptions {
    std::string input;
    std::string report;
    std::optional<int> level;
    std::string dataDir;
    std::optional<double> frameDt;
    std::string trace;
    bool monkey = false;
    std::uint32_t seed = 1;
    int levels = 10;
    bool autoplay = false;
    std::string assets;
    std::string scene = "Game";
};

// Writes to stderr, so the message does not mix with a report on stdout, and returns 1 so that a
// caller can pass the result straight on as the exit code.
int fail(const std::string& message) {
    std::fprintf(stderr, "driftwalk: %s\n", message.c_str());
    return 1;
}

// An empty dataDir selects the player's default folder, so a caller that must leave real progress
// alone has to pass a path of its own.
SessionOptions sessionOptions(const std::string& dataDir, std::optional<int> level,
                              const std::string& assets, const std::string& scene = "Game") {
    SessionOptions options;
    options.scene = scene;
    options.dataDir = dataDir.empty() ? defaultDataDir() : std::filesystem::path(dataDir);
    options.assetsDir = findAssetsDir(assets).dir;
    options.level = level;
    return options;
}

// An empty path sends the report to stdout.
void writeReport(const nlohmann::ordered_json& report, const std::string& path) {
    const std::string text = report.dump(2) + "\n";
    if (path.empty()) {
        std::cout << text;
        return;
    }
    std::ofstream out(path);
    out << text;
    if (!out) {
        throw std::runtime_error("cannot write the report to \"" + path + "\"");
    }
}

// Time is game time, not time on the clock: 500 frames at 0.02 s print as 10.0 s. The entry is
// printed as raw JSON, so it need not be a number.
void printLevel(const nlohmann::ordered_json& level, float frameDt) {
    std::printf("level %d (entry %s): %s after %.1f s of game, houses %s\n",
                level["number"].get<int>(), level["index"].dump().c_str(),
                level["outcome"].get<std::string>().c_str(),
                static_cast<double>(level["frames"].get<int>() * frameDt),
                level["totals"].get<std::string>().c_str());
    // Shows each level as it ends, even when stdout is a pipe or a file and would otherwise be
    // buffered.
    std::fflush(stdout);
}

// Plays the shown level's reference solution; false when there is none.
bool playSolution(GameSession& session, HeadlessRunner& runner, float frameDt) {
    runner.runFor(2.0f, frameDt, false);  // the manager shows the level 0.3 s after loading
    LevelProbe probe(session.runtime());
    const SceneObject level = probe.shownLevelObject();
    if (!level.alive()) {
        return false;
    }
    // The script is made for this frame time, so the runner has to be stepped with the same one.
    const auto script = Autoplay::script(session.sceneFile(), level.name(), frameDt);
    if (!script) {
        return false;
    }
    ScriptedInput input = ScriptedInput::fromJson(*script, level.name() + " (solution)");
    try {
        runner.play(input);
    } catch (const ScriptError& error) {
        // The level is then reported as not won; say why its solution stopped.
        std::fprintf(stderr, "driftwalk: %s\n", error.what());
    }
    // True says only that a solution was started, even if it stopped on an error; the caller must
    // still look at the outcome.
    return true;
}

// The --trace file, written as the run goes; nothing when no file was asked for.
struct TraceFile {
    // The trace keeps a reference to this stream, so out must stay declared before it, to be
    // destroyed after it, and the struct must not be moved once the trace is made.
    std::ofstream out;
    std::optional<FrameTrace> trace;
    TraceFile(const std::string& path, Runtime& runtime) {
        if (path.empty()) {
            return;
        }
        // Binary mode keeps line ends the same on every platform, so traces can be compared byte
        // for byte.
        out.open(path, std::ios::binary | std::ios::trunc);
        if (!out) {
            throw std::runtime_error("cannot write the trace to \"" + path + "\"");
        }
        trace.emplace(runtime, out);
    }
    // Null when no trace was asked for, which is what the callers then hand to setTrace.
    FrameTrace* get() { return trace ? &*trace : nullptr; }
};

// Plays on from the saved level, as a player who always wins would, until the last level of
// the cycle has been won once.
int autoplay(GameSession& session, float frameDt, const std::string& reportPath,
             const std::string& tracePath) {
    HeadlessRunner runner(session);
    TraceFile trace(tracePath, session.runtime());
    runner.setTrace(trace.get());
    runner.onLevelDone = [frameDt](const auto& level) { printLevel(level, frameDt); };
    session.start();
    LevelProbe probe(session.runtime());
    // The number of levels bounds the loop below, so it ends even if the last level never comes
    // up.
    const std::size_t levelCount = probe.manager() ? probe.manager()->levels.size() : 0;
    bool lost = false;
    for (std::size_t played = 0; played < levelCount; ++played) {
        // A level with no solution counts as lost, just like one whose solution ran without
        // winning, and nothing after it is played.
        if (!playSolution(session, runner, frameDt) || probe.outcome() != "win") {
            lost = true;
            break;
        }
        if (probe.shownLevel() == probe.manager()->lastLevel) {
            break;  // the cycle is done; the win has saved where it goes on
        }
        // The win window's next button restarts the scene on the next level.
        session.runtime().requestSceneLoad("Game");
        session.runtime().setTimeScale(1.0f);
        // A duration equal to the frame time asks for a single frame, run between the load request
        // and the next level's two-second wait.
        runner.runFor(frameDt, frameDt, false);
    }
    const auto report = runner.report();
    // Unlike a script run, this prints no report to stdout when no path is given; the lines from
    // printLevel stand in for it.
    if (!reportPath.empty()) {
        writeReport(report, reportPath);
    }
    return lost ? 1 : 0;
}

// A folder of its own under /tmp, removed when the run is over.
struct ScratchFolder {
    // The process id in the name keeps runs going on at the same time out of each other's folder.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("driftwalk-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, so a run starts with no saved
    // settings. The folder itself is not created here.
    ScratchFolder() { std::filesystem::remove_all(path); }
    ~ScratchFolder() {
        // The error_code form reports a failed removal instead of throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

int monkey(GameSession& session, const RunOptions& options, float frameDt) {
    Monkey player(session, options.seed);
    TraceFile trace(options.trace, session.runtime());
    player.setTrace(trace.get());
    const Monkey::Result result = player.play(options.levels, frameDt);
    // An empty text means that no rule broke. The seed goes into the message because the same seed
    // is needed to repeat the run.
    if (!result.broken.empty()) {
        return fail("monkey, seed " + std::to_string(options.seed) + ": " + result.broken);
    }
    std::printf("monkey, seed %u: %d levels (%d won, %d lost), %lld frames, every rule held\n",
                options.seed, result.levels, result.won, result.lost,
                static_cast<long long>(result.frames));
    return 0;
}

// The frame time --frame-dt asks for, checked like a script's own "frame_dt".
std::optional<float> frameDtOption(const RunOptions& options) {
    if (!options.frameDt) {
        return std::nullopt;
    }
    // A throwaway script object does the check, so the rules for a frame time stay in one place;
    // the label names the flag as the source of the value.
    ScriptedInput probe;
    probe.setFrameDt(*options.frameDt, "--frame-dt");
    return probe.frameDt();
}

int run(const RunOptions& options) {
    try {
        const std::optional<float> frameDt = frameDtOption(options);
        // Random play is tested first, so it wins when --autoplay is given too. Neither mode reads
        // --input or passes on --scene, so both run the default scene "Game".
        if (options.monkey) {
            // Declared before the session so that it is destroyed after it: the session clears its
            // scene on the way out, when behaviours may still save into this folder.
            ScratchFolder scratch;
            GameSession session(
                sessionOptions(options.dataDir.empty() ? scratch.path.string() : options.dataDir,
                               options.level, options.assets));
            return monkey(session, options, frameDt.value_or(0.02f));
        }
        if (options.autoplay) {
            // A demonstration must not move the player's own progress on: unless a folder is
            // given, it plays on settings of its own.
            ScratchFolder scratch;
            // Must come after scratch, as in the branch above, so that the session is gone before
            // its folder is removed.
            GameSession session(
                sessionOptions(options.dataDir.empty() ? scratch.path.string() : options.dataDir,
                               options.level, options.assets));
            return autoplay(session, frameDt.value_or(0.02f), options.report, options.trace);
        }
        // Here an empty --data-dir means the player's own settings folder, not a scratch one.
        GameSession session(
            sessionOptions(options.dataDir, options.level, options.assets, options.scene));
        ScriptedInput script = ScriptedInput::parse(readTextFile(options.input), options.input);
        // The flag is applied after parsing, so it overrides a frame time set in the script.
        if (frameDt) {
            script.setFrameDt(*frameDt, "--frame-dt");
        }
        HeadlessRunner runner(session);
        TraceFile trace(options.trace, session.runtime());
        runner.setTrace(trace.get());
        session.start();
        // A step that fails still leaves a report of what happened up to it.
        std::optional<std::string> failure;
        // Only a ScriptError is held back for the report; any other exception goes to the outer
        // handler and no report is written.
        try {
            runner.play(script);
        } catch (const ScriptError& error) {
            failure = error.what();
        }
        writeReport(runner.report(), options.report);
        return failure ? fail(*failure) : 0;
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}

// The scene files beside scenes/Game.json, by name.
std::vector<std::string> otherScenes(const std::string& assets) {
    std::vector<std::string> names;
    // With the error_code form a missing scenes folder gives an empty list instead of an
    // exception.
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(findAssetsDir(assets).dir / "scenes", error)) {
        const std::string name = entry.path().stem().string();
        // The name test matches the one in GameSession's constructor, which throws for any other
        // name, so a stray file does not end the whole check.
        if (entry.path().extension() == ".json" && name != "Game" && isSceneName(name)) {
            names.push_back(name);
        }
    }
    // Directory order is unspecified; sorting makes the output the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

int check(std::optional<int> only, const std::string& assets) {
    try {
        ScratchFolder folder;
        const LevelCheck levels(folder.path, findAssetsDir(assets).dir);
        const std::vector<std::string> names = levels.entries();
        const int count = static_cast<int>(names.size());
        // With 12 entries, 0 to 11 are accepted; -1 and 12 end here, before names is indexed.
        if (only && (*only < 0 || *only >= count)) {
            return fail("check --level " + std::to_string(*only) +
                        ": the level list has entries 0 to " + std::to_string(count - 1));
        }
        std::vector<std::string> failed;
        // Covers one entry or the whole list: --level 3 starts at 3 and stops before 4, no flag
        // runs from 0 to count.
        for (int entry = only.value_or(0); entry < (only ? *only + 1 : count); ++entry) {
            const auto index = static_cast<std::size_t>(entry);
            // Searches only the entries before this one. For a list A, B, A the third is skipped
            // as a repeat, but asking for it with --level 2 still checks it.
            if (!only && std::find(names.begin(), names.begin() + entry, names[index]) !=
                             names.begin() + entry) {
                std::printf("entry %d %s: the same level as an earlier entry\n", entry,
                            names[index].c_str());
                continue;
            }
            const LevelVerdict verdict = levels.check(entry);
            std::printf("entry %d %s (%s): solution %s; straight trails %s\n", entry,
                        verdict.level.c_str(),
                        verdict.idea.empty() ? "no idea named" : verdict.idea.c_str(),
                        verdict.solution.empty() ? "not played" : verdict.solution.c_str(),
                        verdict.straight.empty() ? "not played" : verdict.straight.c_str());
            for (const std::string& problem : verdict.problems) {
                std::printf("  %s: %s\n", verdict.level.c_str(), problem.c_str());
            }
            // Failures are collected rather than returned at once, so one bad level does not hide
            // the results of those after it.
            if (!verdict.passed()) {
                failed.push_back("entry " + std::to_string(entry) + " " + verdict.level);
            }
            std::fflush(stdout);
        }
        // Scenes other than the game have no levels to solve: each must load and run.
        for (const std::string& scene : otherScenes(assets)) {
            // Emptied for each scene so that none starts from settings another left behind. The
            // previous session has already been destroyed at the end of its loop pass.
            std::filesystem::remove_all(folder.path);
            GameSession session(sessionOptions(folder.path.string(), std::nullopt, assets, scene));
            HeadlessRunner runner(session);
            session.start();
            // Two seconds of game at 0.02 s, about 100 frames. Passing means that nothing threw;
            // an exception here ends the whole check through the handler below.
            runner.runFor(2.0f, 0.02f, false);
            std::printf("scene %s: loads and runs\n", scene.c_str());
        }
        if (failed.empty()) {
            std::printf("every level file checks out\n");
            return 0;
        }
        std::string list;
        for (const std::string& name : failed) {
            // The separator goes before every name but the first, giving "entry 1 A, entry 4 B".
            list += (list.empty() ? "" : ", ") + name;
        }
        std::fprintf(stderr, "driftwalk: check failed for %s\n", list.c_str());
        return 1;
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}

int analytics(const std::string& dataDir) {
    auto database = std::make_shared<PrefsDatabase>(
        dataDir.empty() ? defaultDataDir() : std::filesystem::path(dataDir));
    AnalyticsQueue queue(database);
    // Events already sent are listed along with the waiting ones; the last column tells them
    // apart.
    for (const AnalyticsEvent& event : queue.all()) {
        std::printf("%lld %-8s %-12s %s\n", static_cast<long long>(event.timeMs),
                    progressionStatusName(event.status), event.name.c_str(),
                    event.sent ? "sent" : "queued");
    }
    return 0;
}

// The version, and the data folder this run would play from and how it was found.
int version(const std::string& assets) {
    // Printed before the folder is looked up, so the version still appears when no data folder is
    // found and the exit code is 1.
    std::printf("driftwalk %s\n", DRIFTWALK_VERSION);
    try {
        const AssetsCandidate chosen = findAssetsDir(assets);
        std::printf("data: %s (%s)\n", chosen.dir.string().c_str(), chosen.from.c_str());
        return 0;
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}

}  // namespace

int runCommandLine(int argc, char** argv) {
    // Past a file-size limit a write should fail, so the store keeps its values and warns,
    // rather than the whole game being killed.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App app{"driftwalk: draw a trail from each leader to its house"};
    // No command at all is allowed, which is how a bare call ends up playing in a window; two
    // commands are an error.
    app.require_subcommand(0, 1);
    // Options of the program as a whole, accepted before or after the command's name.
    app.fallthrough();
    // The parser keeps references to the variables bound here and below and writes to them in
    // parse, so they must live until then.
    std::string assets;
    app.add_option("--assets", assets, "folder of the scene and level files");
    bool showVersion = false;
    app.add_flag("--version", showVersion, "print the version and the data folder in use");

    PlayOptions play;
    auto* playCommand = app.add_subcommand("play", "play in a window (the default)");
    playCommand->add_option("--level", play.level, "level index to play");
    playCommand->add_option("--data-dir", play.dataDir, "folder of the saved settings");
    // default_str changes only the help text; the value used when the flag is missing comes from
    // the options struct.
    playCommand->add_option("--window", play.window, "window size, WxH")->default_str("540x960");
    playCommand->add_flag("--fullscreen", play.fullscreen, "fill the screen");
    // Zero and negative counts are refused while parsing.
    playCommand->add_option("--frames", play.frames, "quit after this many frames")
        ->check(CLI::PositiveNumber);
    playCommand->add_option("--screenshot", play.screenshot, "write the last frame as PNG");
    playCommand->add_option("--input", play.input, "play this input script through the window");
    playCommand->add_option("--scene", play.scene, "scene to play (Game, Demo)")
        ->default_str("Game");
    playCommand->add_flag("--show-fps", play.showFps, "show the frame-rate readout");

    RunOptions runOptions;
    auto* runCommand = app.add_subcommand("run", "play an input script headless, print a report");
    runCommand->add_option("--input", runOptions.input, "input script (JSON)");
    runCommand->add_option("--level", runOptions.level, "level index to play");
    runCommand->add_option("--data-dir", runOptions.dataDir, "folder of the saved settings");
    runCommand->add_option("--frame-dt", runOptions.frameDt, "seconds per frame");
    runCommand->add_option("--report", runOptions.report, "write the report here");
    runCommand->add_flag("--monkey", runOptions.monkey,
                         "play levels with random input, checking the board every frame");
    runCommand->add_option("--seed", runOptions.seed, "seed of the monkey's random input");
    runCommand->add_option("--levels", runOptions.levels, "levels the monkey plays")
        ->check(CLI::Range(1, 1000000));
    runCommand->add_option("--trace", runOptions.trace,
                           "write one JSON line of the game's state per frame here");
    runCommand->add_flag("--autoplay", runOptions.autoplay,
                         "play every level by its reference solution");
    runCommand->add_option("--scene", runOptions.scene, "scene to play (Game, Demo)")
        ->default_str("Game");

    // Left unset, it means every entry; a plain int could not tell that from entry 0.
    std::optional<int> checkLevel;
    auto* checkCommand =
        app.add_subcommand("check", "check every scene and level file, play their solutions");
    checkCommand->add_option("--level", checkLevel, "check only this entry of the level list");

    std::string analyticsDir;
    auto* analyticsCommand = app.add_subcommand("analytics", "print the queued analytics events");
    analyticsCommand->add_option("--data-dir", analyticsDir, "folder of the saved settings");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Asking for help also arrives here as a ParseError; exit prints the fitting text and
        // returns 0 for help, nonzero for a real mistake.
        return app.exit(error);
    }
    // Tested before the commands, so --version wins over any command given with it.
    if (showVersion) {
        return version(assets);
    }
    // Copied only now because assets holds its value only once parse has run.
    play.assets = assets;
    runOptions.assets = assets;
    // A subcommand converts to true when it was named on the command line.
    if (*runCommand) {
        // One source of input is required here, since otherwise run would try to read a file with
        // an empty name.
        if (runOptions.input.empty() && !runOptions.autoplay && !runOptions.monkey) {
            return fail("run needs --input FILE, --autoplay or --monkey");
        }
        if (runOptions.autoplay && runOptions.scene != "Game") {
            return fail("--autoplay plays the levels of the scene Game only");
        }
        return run(runOptions);
    }
    if (*checkCommand) {
        return check(checkLevel, assets);
    }
    if (*analyticsCommand) {
        return analytics(analyticsDir);
    }
    // Reached by the play command and by a call with no command.
    return playInWindow(play);
}

}  // namespace dw
