/*
 * Turns the command line into one action and its exit code. runCommandLine registers options whose
 * targets are its own local variables, parses, then branches to a single handler. In runScript and
 * autoplay the order is fixed: build the GameSession, attach the trace to the runner, start the
 * session, play, then write the report and ask the trace whether it was written whole. The run and
 * check handlers catch exceptions at their outer edge and pass them to fail, which prints one line
 * and yields 1. Work that must leave the player's settings alone plays from a ScratchFolder, which
 * has to outlive the session using it.
 */
#include "app/lib/Commands.h"

#include <unistd.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "app/lib/AssetsDir.h"
#include "app/lib/Autoplay.h"
#include "app/lib/FramingCheck.h"
#include "app/lib/GameSession.h"
#include "app/lib/HeadlessRunner.h"
#include "app/lib/LevelCheck.h"
#include "app/lib/LevelToolCommands.h"
#include "app/lib/Monkey.h"
#include "app/lib/PlayCommand.h"
#include "app/lib/PlayerMessage.h"
#include "app/lib/TextFile.h"
#include "app/lib/ViewProbe.h"
#include "level/ManagerLevels.h"
#include "platform/analytics/AnalyticsQueue.h"
#include "platform/json/JsonError.h"
#include "platform/store/DefaultDataDir.h"
#include "platform/store/PrefsDatabase.h"

namespace dw {

namespace {

// What the run command's options fill in; a field keeps its initial value when its option is not
// typed. The optional fields tell "not given" apart from a real value such as level 0.
struct RunOptions {
    std::string input;
    std::string report;
    std::optional<int> level;
    std::string dataDir;
    // When unset, a script keeps its own frame time, while the monkey and autoplay fall back to
    // 0.02.
    std::optional<double> frameDt;
    std::string trace;
    bool monkey = false;
    std::uint32_t seed = 1;
    int levels = 10;
    bool autoplay = false;
    std::string assets;
    std::string scene = "Game";
    std::string screen;  // WxH; empty: the default screen
};

// The --screen size a run asks for; throws when it is not WxH.
void applyScreen(GameSession& session, const std::string& screen) {
    if (screen.empty()) {
        return;
    }
    const std::optional<Vec2> size = parseScreenSize(screen);
    if (!size) {
        throw std::runtime_error("--screen expects WxH, each side 100 to 8192, such as 720x1600");
    }
    session.runtime().setScreenSize(*size);
}

// The returned 1 is the exit code, so a handler can end with "return fail(...)".
int fail(const std::string& message) {
    // Whatever a message quotes, no byte of it reaches the terminal as a control code, and a
    // NUL does not cut it short.
    const std::string line = "driftwalk: " + withoutControlCharacters(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    return 1;
}

int fail(const std::exception& error) {
    return fail(playerMessage(error));
}

// An empty dataDir selects the default settings folder, so a caller that must not touch the
// player's progress has to pass a path of its own. An empty level is handed on as unset.
SessionOptions sessionOptions(const std::string& dataDir, std::optional<int> level,
                              const std::string& assets, const std::string& scene = "Game") {
    SessionOptions options;
    options.scene = scene;
    options.dataDir = dataDir.empty() ? defaultDataDir() : std::filesystem::path(dataDir);
    options.assetsDir = findAssetsDir(assets).dir;
    options.level = level;
    return options;
}

// An empty path means the standard output. Both branches flush before testing the stream, because
// buffered text can fail to be written only when it is flushed; without that a full disk would go
// unnoticed. Either failure is thrown, not returned.
void writeReport(const nlohmann::ordered_json& report, const std::string& path) {
    const std::string text = report.dump(2) + "\n";
    if (path.empty()) {
        // Cleared first so that a value left by some earlier call is not blamed for this write; if
        // the stream fails without setting it, EIO stands in below.
        errno = 0;
        std::cout << text << std::flush;
        if (!std::cout) {
            throw std::runtime_error(
                std::string("cannot write the report to the standard output (") +
                std::strerror(errno != 0 ? errno : EIO) + ")");
        }
        return;
    }
    std::ofstream out(path);
    out << text << std::flush;
    if (!out) {
        throw std::runtime_error("cannot write the report to " + quotedInput(path));
    }
}

// The time is game time, not wall time: 500 frames at a frameDt of 0.02 print as 10.0 s. The entry
// goes through dump(), so it prints whatever kind of JSON value it holds.
void printLevel(const nlohmann::ordered_json& level, float frameDt) {
    std::printf("level %d (entry %s): %s after %.1f s of game, houses %s\n",
                level["number"].get<int>(), level["index"].dump().c_str(),
                level["outcome"].get<std::string>().c_str(),
                static_cast<double>(level["frames"].get<int>() * frameDt),
                level["totals"].get<std::string>().c_str());
    // Shows the line as soon as its level ends, even when the output is a pipe and would otherwise
    // be held back.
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
    // The solution is looked up by the level object's name in the session's scene file and is made
    // for this frame time, so the caller must use one frameDt throughout.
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
    // True means a solution existed and was tried, even if it stopped halfway. Whether it won is
    // for the caller to read from the probe's outcome.
    return true;
}

// The --trace file, written as the run goes; nothing when no file was asked for.
struct TraceFile {
    std::string path;
    // Declared before the trace that writes to it, so it is built first and destroyed last.
    // Swapping the two fields would leave the trace with a dead stream during destruction.
    std::ofstream out;
    std::optional<FrameTrace> trace;
    TraceFile(const std::string& file, Runtime& runtime) : path(file) {
        // With no path the trace stays empty, get() returns null and problem() returns an empty
        // string, so callers need no test of their own.
        if (path.empty()) {
            return;
        }
        out.open(path, std::ios::binary | std::ios::trunc);
        if (!out) {
            throw std::runtime_error("cannot write the trace to " + quotedInput(path));
        }
        trace.emplace(runtime, out);
    }
    FrameTrace* get() { return trace ? &*trace : nullptr; }
    // Empty when every line reached the file, else why not (a full disk cuts it short).
    std::string problem() {
        if (path.empty()) {
            return "";
        }
        // An error the trace has already met is reported first, as it is the earlier one. Only
        // without one is the remaining buffer flushed, which is where a late failure shows. Call
        // this after the last frame, or later lines go unchecked.
        int error = trace->writeError();
        if (error == 0) {
            errno = 0;
            out.flush();
            error = out ? 0 : (errno != 0 ? errno : EIO);
        }
        return error == 0 ? ""
                          : "cannot write the trace to " + quotedInput(path) + " (" +
                                std::strerror(error) + "); it stops short";
    }
};

// Plays on from the saved level, as a player who always wins would, until the last level of
// the cycle has been won once.
int autoplay(GameSession& session, float frameDt, const std::string& reportPath,
             const std::string& tracePath) {
    // Each turn of the loop plays the shown level, requires a win, then asks for the next scene
    // load. The first level without a solution or a win ends the run, but the report of what was
    // played is still written.
    HeadlessRunner runner(session);
    TraceFile trace(tracePath, session.runtime());
    runner.setTrace(trace.get());
    runner.onLevelDone = [frameDt](const auto& level) { printLevel(level, frameDt); };
    session.start();
    LevelProbe probe(session.runtime());
    // Bounds the loop at one turn per entry of the level list, so the run ends even if the last
    // level of the cycle is never reached.
    const std::size_t levelCount = probe.manager() ? probe.manager()->levels.size() : 0;
    bool lost = false;
    for (std::size_t played = 0; played < levelCount; ++played) {
        // The order matters: the outcome is read only after the solution has been played, and is
        // not read at all when there was none.
        if (!playSolution(session, runner, frameDt) || probe.outcome() != "win") {
            lost = true;
            break;
        }
        if (probe.shownLevel() == probe.manager()->lastLevel) {
            runner.finishLevel();  // its line too, as a scene load would give the others
            break;                 // the cycle is done; the win has saved where it goes on
        }
        // The win window's next button restarts the scene on the next level.
        session.runtime().requestSceneLoad("Game");
        // The next level starts at normal speed, whatever time scale the finished one left behind.
        session.runtime().setTimeScale(1.0f);
        runner.runFor(frameDt, frameDt, false);
    }
    const auto report = runner.report();
    // Skipped without a path, unlike in runScript: writeReport would otherwise print the JSON
    // among the level lines on the standard output.
    if (!reportPath.empty()) {
        writeReport(report, reportPath);
    }
    if (const std::string problem = trace.problem(); !problem.empty()) {
        return fail(problem);
    }
    return lost ? 1 : 0;
}

// A folder of its own under /tmp, removed when the run is over.
struct ScratchFolder {
    // The process number keeps two runs at the same time out of each other's folder.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("driftwalk-" + std::to_string(::getpid()));
    // Clears what an ended process with the same number may have left, so the run starts without
    // old settings. It only removes; nothing creates the folder here.
    ScratchFolder() { std::filesystem::remove_all(path); }
    ~ScratchFolder() {
        std::error_code ignored;
        // The overload taking an error code is used because an exception leaving a destructor
        // would end the program. A folder that cannot be removed is simply left.
        std::filesystem::remove_all(path, ignored);
    }
};

int monkey(GameSession& session, const RunOptions& options, float frameDt) {
    Monkey player(session, options.seed);
    TraceFile trace(options.trace, session.runtime());
    player.setTrace(trace.get());
    // The lambda is called on the spot so that the progress display is destroyed before any result
    // is printed.
    const Monkey::Result result = [&] {
        MonkeyProgress progress(options.seed, options.levels, stderr);
        // std::ref stops the callback from copying the progress object. The reference is valid
        // only until this block ends, so play must not be called again afterwards without setting
        // onFrame anew.
        player.onFrame = std::ref(progress);
        return player.play(options.levels, frameDt);
    }();
    // A broken rule is reported ahead of a trace problem, and with the seed, which is needed to
    // repeat the same random input.
    if (!result.broken.empty()) {
        return fail("monkey, seed " + std::to_string(options.seed) + ": " + result.broken);
    }
    if (const std::string problem = trace.problem(); !problem.empty()) {
        return fail(problem);
    }
    // A level with no outcome in its time is given up and counted as unfinished.
    std::printf(
        "monkey, seed %u: %d levels (%d won, %d lost, %d unfinished), %lld frames, "
        "every rule held\n",
        options.seed, result.levels, result.won, result.lost,
        result.levels - result.won - result.lost, static_cast<long long>(result.frames));
    // Lost and unfinished levels do not fail the run: only a broken rule, a trace that could not
    // be written or an exception does.
    return 0;
}

// The frame time --frame-dt asks for, checked like a script's own "frame_dt".
std::optional<float> frameDtOption(const RunOptions& options) {
    if (!options.frameDt) {
        return std::nullopt;
    }
    // This input is never played. It lends its setFrameDt check and the conversion from the
    // option's double to the float the runners take.
    ScriptedInput probe;
    probe.setFrameDt(*options.frameDt, "--frame-dt");
    return probe.frameDt();
}

// Plays --input and writes its report.
int runScript(const RunOptions& options, std::optional<float> frameDt) {
    GameSession session(
        sessionOptions(options.dataDir, options.level, options.assets, options.scene));
    applyScreen(session, options.screen);
    ScriptedInput script = ScriptedInput::parse(readTextFile(options.input), options.input);
    // The command line wins over the script's own frame time, so this must come after parsing and
    // before play.
    if (frameDt) {
        script.setFrameDt(*frameDt, "--frame-dt");
    }
    HeadlessRunner runner(session);
    TraceFile trace(options.trace, session.runtime());
    runner.setTrace(trace.get());
    session.start();
    // A step that fails still leaves a report of what happened up to it.
    std::optional<std::string> failure;
    // Only a ScriptError is held back for later. Other exceptions go up to run, and then no report
    // is written.
    try {
        runner.play(script);
    } catch (const ScriptError& error) {
        failure = error.what();
    }
    writeReport(runner.report(), options.report);
    if (!failure) {
        // From here failure holds a value, with an empty string meaning success, which is why it
        // can be read below without a test. A script failure already stored is kept, and the trace
        // is then not asked.
        failure = trace.problem();
    }
    return failure->empty() ? 0 : fail(*failure);
}

int run(const RunOptions& options) {
    try {
        // Done first, so a bad --frame-dt is refused before a session or a scratch folder exists.
        const std::optional<float> frameDt = frameDtOption(options);
        if (!options.monkey && !options.autoplay) {
            return runScript(options, frameDt);
        }
        // A demonstration or a test must not move the player's own progress on: unless a
        // folder is given, it plays on settings of its own.
        ScratchFolder scratch;
        // The scratch folder is declared before the session, so the session is destroyed first and
        // the folder is not deleted under it. No scene is passed: both modes play "Game".
        GameSession session(
            sessionOptions(options.dataDir.empty() ? scratch.path.string() : options.dataDir,
                           options.level, options.assets));
        applyScreen(session, options.screen);
        return options.monkey
                   ? monkey(session, options, frameDt.value_or(0.02f))
                   : autoplay(session, frameDt.value_or(0.02f), options.report, options.trace);
    } catch (const std::exception& error) {
        return fail(error);
    }
}

// The scene files beside scenes/Game.json, by name.
std::vector<std::string> otherScenes(const std::string& assets) {
    std::vector<std::string> names;
    std::error_code error;
    // Given an error code, the iterator of a missing or unreadable folder equals the end, so the
    // result is an empty list rather than an exception.
    for (const auto& entry :
         std::filesystem::directory_iterator(findAssetsDir(assets).dir / "scenes", error)) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".json" && name != "Game" && isSceneName(name)) {
            names.push_back(name);
        }
    }
    // Directory order is unspecified; sorting gives the same order of checks on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

// Checks one entry of the level list and prints its verdict; the level's name when it fails,
// empty when it passes.
std::string checkEntry(const LevelCheck& levels, const std::vector<std::string>& names, int entry,
                       bool everyEntry, const std::vector<FramingVerdict>& framing) {
    const auto index = static_cast<std::size_t>(entry);
    // Looks for the same name among the entries before this one. With names A, B, A, entry 2 finds
    // A at 0 and passes without being played again; entry 0 searches an empty range. A single
    // entry asked for by number is never skipped this way.
    if (everyEntry &&
        std::find(names.begin(), names.begin() + entry, names[index]) != names.begin() + entry) {
        std::printf("entry %d %s: the same level as an earlier entry\n", entry,
                    names[index].c_str());
        return "";
    }
    const LevelVerdict verdict = levels.check(entry);
    std::printf("entry %d %s (%s): solution %s; straight trails %s\n", entry, verdict.level.c_str(),
                verdict.idea.empty() ? "no idea named" : verdict.idea.c_str(),
                verdict.solution.empty() ? "not played" : verdict.solution.c_str(),
                verdict.straight.empty() ? "not played" : verdict.straight.c_str());
    for (const std::string& problem : verdict.problems) {
        std::printf("  %s: %s\n", verdict.level.c_str(), problem.c_str());
    }
    // Starts true, so an entry with no framing verdicts is judged by its solution alone. One
    // failed screen makes it false for good, while the loop goes on to print the problems of the
    // others.
    bool framed = true;
    if (!framing.empty()) {
        std::printf("  framing: %s\n", framingSummary(framing).c_str());
    }
    for (const FramingVerdict& screen : framing) {
        framed = framed && screen.passed();
        if (!screen.framed) {
            std::printf("  %s: at %s no level was shown to frame\n", verdict.level.c_str(),
                        screenSizeName(screen.screen).c_str());
        }
        for (const std::string& cut : screen.cut) {
            std::printf("  %s: at %s %s lies outside the view\n", verdict.level.c_str(),
                        screenSizeName(screen.screen).c_str(), cut.c_str());
        }
    }
    std::fflush(stdout);
    return verdict.passed() && framed ? "" : verdict.level;
}

// Scenes other than the game have no levels to solve: each must load and run.
void checkOtherScenes(const std::filesystem::path& folder, const std::string& assets) {
    for (const std::string& scene : otherScenes(assets)) {
        // Each scene starts without the settings of the one before. The session below ends with
        // its loop turn, before the folder is removed again.
        std::filesystem::remove_all(folder);
        GameSession session(sessionOptions(folder.string(), std::nullopt, assets, scene));
        HeadlessRunner runner(session);
        session.start();
        // 2 seconds at 0.02 is about 100 frames. Failure shows as an exception, which the caller
        // turns into a failed check; there is no verdict to return.
        runner.runFor(2.0f, 0.02f, false);
        std::printf("scene %s: loads and runs\n", scene.c_str());
    }
}

// `sample` entries spread evenly over `count`, the first and the last included; all of them
// when `sample` is 0 or not smaller than `count`.
std::vector<int> sampledEntries(int count, int sample) {
    std::vector<int> entries;
    for (int i = 0; i < count; ++i) {
        entries.push_back(i);
    }
    if (sample <= 0 || sample >= count) {
        return entries;
    }
    std::vector<int> chosen;
    for (int i = 0; i < sample; ++i) {
        // With count 10 and sample 4 the step is 9 / 3, giving 0, 3, 6 and 9. With sample 3 it is
        // 4.5, and lround takes the middle one up to 5. A sample of 1 is set apart because the
        // divisor would be 0.
        const int entry = sample == 1 ? 0
                                      : static_cast<int>(std::lround(static_cast<double>(i) *
                                                                     (count - 1) / (sample - 1)));
        // The values never fall as i grows, so comparing with the last one is enough to keep each
        // entry once.
        if (chosen.empty() || chosen.back() != entry) {
            chosen.push_back(entry);
        }
    }
    return chosen;
}

int check(std::optional<int> only, int sample, const std::string& assets,
          const std::vector<std::string>& screenNames) {
    try {
        // Sizes are parsed before any level is played, so a mistyped one fails at once instead of
        // after a long check.
        std::vector<Vec2> screens;
        for (const std::string& name : screenNames) {
            const std::optional<Vec2> size = parseScreenSize(name);
            if (!size) {
                return fail("check --screen " + quotedInput(name) +
                            ": expected WxH, each side 100 to 8192, such as 720x1600");
            }
            screens.push_back(*size);
        }
        ScratchFolder folder;
        const LevelCheck levels(folder.path, findAssetsDir(assets).dir);
        const std::vector<std::string> names = levels.entries();
        const int count = static_cast<int>(names.size());
        if (only && (*only < 0 || *only >= count)) {
            return fail("check --level " + std::to_string(*only) +
                        ": the level list has entries 0 to " + std::to_string(count - 1));
        }
        std::string failed;
        const std::vector<int> entries =
            only ? std::vector<int>{*only} : sampledEntries(count, sample);
        for (const int entry : entries) {
            // The same test as in checkEntry, made earlier so that framing is not worked out for
            // an entry that will be skipped. The two must stay in step.
            const bool repeat =
                !only && std::find(names.begin(), names.begin() + entry,
                                   names[static_cast<std::size_t>(entry)]) != names.begin() + entry;
            const std::vector<FramingVerdict> framing =
                screens.empty() || repeat ? std::vector<FramingVerdict>{}
                                          : checkFraming(folder.path / "framing",
                                                         findAssetsDir(assets).dir, entry, screens);
            // An empty string is a pass. Failures are gathered and the loop goes on, so one run
            // names them all, as in "entry 3 X, entry 7 Y".
            if (const std::string level = checkEntry(levels, names, entry, !only, framing);
                !level.empty()) {
                failed +=
                    (failed.empty() ? "entry " : ", entry ") + std::to_string(entry) + " " + level;
            }
        }
        // Must follow the level checks, since it deletes the scratch folder they work in, the
        // framing subfolder included.
        checkOtherScenes(folder.path, assets);
        if (failed.empty()) {
            std::printf("every level file checks out\n");
            return 0;
        }
        return fail("check failed for " + failed);
    } catch (const std::exception& error) {
        return fail(error);
    }
}

int analytics(const std::string& dataDir) {
    auto database = std::make_shared<PrefsDatabase>(
        dataDir.empty() ? defaultDataDir() : std::filesystem::path(dataDir));
    AnalyticsQueue queue(database);
    // Lists events already sent as well as those still waiting; the last column tells them apart.
    for (const AnalyticsEvent& event : queue.all()) {
        std::printf("%lld %-8s %-12s %s\n", static_cast<long long>(event.timeMs),
                    progressionStatusName(event.status), event.name.c_str(),
                    event.sent ? "sent" : "queued");
    }
    return 0;
}

// The version, and the data folder this run would play from and how it was found.
int version(const std::string& assets) {
    // Printed before the search for the data folder, so the version shows even when that search
    // fails and the exit code is 1.
    std::printf("driftwalk %s\n", DRIFTWALK_VERSION);
    try {
        const AssetsCandidate chosen = findAssetsDir(assets);
        std::printf("data: %s (%s)\n", chosen.dir.string().c_str(), chosen.from.c_str());
        return 0;
    } catch (const std::exception& error) {
        return fail(error);
    }
}

}  // namespace

// The options are bound to the fields of `play` by reference and filled during parsing, so it must
// outlive the parse.
CLI::App* addPlayCommand(CLI::App& app, PlayOptions& play) {
    auto* command = app.add_subcommand("play", "play in a window (the default)");
    command->add_option("--level", play.level, "level index to play");
    command->add_option("--data-dir", play.dataDir, "folder of the saved settings");
    // default_str changes only the help text. The value used without the option is the field's own
    // initial one, and the two have to be kept equal by hand.
    command->add_option("--window", play.window, "window size, WxH")->default_str("540x960");
    command->add_flag("--fullscreen", play.fullscreen, "fill the screen");
    command->add_option("--frames", play.frames, "quit after this many frames")
        ->check(CLI::PositiveNumber);
    command->add_option("--screenshot", play.screenshot, "write the last frame as PNG");
    command->add_option("--input", play.input, "play this input script through the window");
    command->add_option("--scene", play.scene, "scene to play (Game, Demo)")->default_str("Game");
    command->add_flag("--show-fps", play.showFps, "show the frame-rate readout");
    return command;
}

CLI::App* addRunCommand(CLI::App& app, RunOptions& run) {
    auto* command = app.add_subcommand("run", "play an input script headless, print a report");
    // Not marked as required, because --autoplay and --monkey do without it; runConflict makes the
    // check after parsing.
    command->add_option("--input", run.input, "input script (JSON)");
    command->add_option("--level", run.level, "level index to play");
    command->add_option("--data-dir", run.dataDir, "folder of the saved settings");
    command->add_option("--frame-dt", run.frameDt, "seconds per frame");
    command->add_option("--report", run.report, "write the report here");
    command->add_flag("--monkey", run.monkey,
                      "play levels with random input, checking the board every frame");
    command->add_option("--seed", run.seed, "seed of the monkey's random input");
    command->add_option("--levels", run.levels, "levels the monkey plays")
        ->check(CLI::Range(1, 1000000));
    command->add_option("--trace", run.trace,
                        "write one JSON line of the game's state per frame here");
    command->add_flag("--autoplay", run.autoplay, "play every level by its reference solution");
    command->add_option("--scene", run.scene, "scene to play (Game, Demo)")->default_str("Game");
    // The help names a size, but the field stays empty when the option is absent, and applyScreen
    // then leaves the session's screen as it is.
    command->add_option("--screen", run.screen, "screen size to play at, WxH")
        ->default_str("540x960");
    return command;
}

// A run's options that cannot go together; empty when they can.
std::string runConflict(const RunOptions& options, const CLI::App& command) {
    if (options.input.empty() && !options.autoplay && !options.monkey) {
        return "run needs --input FILE, --autoplay or --monkey";
    }
    // Compares the value, so "--scene Game" is accepted here. The monkey's tests below count
    // whether the option was typed, and so refuse even that.
    if (options.autoplay && options.scene != "Game") {
        return "--autoplay plays the levels of the scene Game only";
    }
    // The monkey makes up its own input on the levels of the game: either would be ignored.
    if (options.monkey && command.count("--input") > 0) {
        return "--monkey makes up its own input: it takes no --input";
    }
    if (options.monkey && command.count("--scene") > 0) {
        return "--monkey plays the levels of the scene Game only: it takes no --scene";
    }
    return "";
}

// CLI11's own message for a malformed command line, with what it quotes made harmless.
int parseFailure(const CLI::App& app, const CLI::ParseError& error) {
    std::ostringstream out;
    std::ostringstream err;
    // CLI11 also raises a request for help as a ParseError. Its text then goes to the first stream
    // with code 0, while real errors go to the second with a nonzero code.
    const int code = app.exit(error, out, err);
    std::fputs(out.str().c_str(), stdout);
    std::string text = err.str();
    std::string shown;
    // Cleaned line by line, because the line breaks are control characters too and would be lost
    // if the whole text were passed. For "a\nb" the pieces are "a" and "b": the second find gives
    // npos, min cuts it to the length, and the last line gains a line break.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        shown += withoutControlCharacters(std::string_view(text).substr(start, end - start)) + "\n";
        start = end + 1;
    }
    std::fwrite(shown.data(), 1, shown.size(), stderr);
    return code;
}

int runCommandLine(int argc, char** argv) {
    // Past a file-size limit a write should fail, so the store keeps its values and warns,
    // rather than the whole game being killed.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App app{"driftwalk: draw a trail from each leader to its house"};
    // At most one command; with none, control falls through to playing in a window at the end.
    app.require_subcommand(0, 1);
    // Options of the program as a whole, accepted before or after the command's name.
    app.fallthrough();
    std::string assets;
    app.add_option("--assets", assets, "folder of the scene and level files");
    bool showVersion = false;
    app.add_flag("--version", showVersion, "print the version and the data folder in use");
    PlayOptions play;
    addPlayCommand(app, play);
    RunOptions runOptions;
    CLI::App* runCommand = addRunCommand(app, runOptions);
    std::optional<int> checkLevel;
    auto* checkCommand =
        app.add_subcommand("check", "check every scene and level file, play their solutions");
    auto* checkOne =
        checkCommand->add_option("--level", checkLevel, "check only this entry of the level list");
    // Stays 0 unless --sample is typed, which sampledEntries takes as the whole list. A typed
    // value must be positive and cannot be combined with --level.
    int checkSample = 0;
    checkCommand
        ->add_option("--sample", checkSample,
                     "check only this many entries, spread evenly over the list")
        ->check(CLI::PositiveNumber)
        ->excludes(checkOne);
    std::vector<std::string> checkScreens;
    checkCommand->add_option("--screen", checkScreens,
                             "also prove every level's framing at this screen size, WxH "
                             "(repeatable)");
    std::string analyticsDir;
    auto* analyticsCommand = app.add_subcommand("analytics", "print the queued analytics events");
    analyticsCommand->add_option("--data-dir", analyticsDir, "folder of the saved settings");
    // Takes the app before parsing, since commands added afterwards would not be recognised.
    LevelToolCommands levelTools(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return parseFailure(app, error);
    }
    // Comes before the commands, so --version wins over whichever one was also typed.
    if (showVersion) {
        return version(assets);
    }
    // The program-wide folder is known only after parsing, so it is copied into both option
    // structs here; a handler started earlier would see it empty.
    play.assets = assets;
    runOptions.assets = assets;
    // A subcommand converts to true when it was typed on this command line.
    if (*runCommand) {
        const std::string conflict = runConflict(runOptions, *runCommand);
        return conflict.empty() ? run(runOptions) : fail(conflict);
    }
    if (*checkCommand) {
        return check(checkLevel, checkSample, assets, checkScreens);
    }
    // An empty result means none of these tools was asked for, and the search for the right
    // handler goes on.
    if (const std::optional<int> code = levelTools.run(assets)) {
        return *code;
    }
    if (*analyticsCommand) {
        return analytics(analyticsDir);
    }
    // Reached both by "play" and by no command at all, which is why the pointer from
    // addPlayCommand is not kept. A new command must be handled above this line, or it would open
    // the window.
    return playInWindow(play);
}

}  // namespace dw
