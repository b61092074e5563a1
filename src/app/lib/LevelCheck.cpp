/*
 * Plays one level entry headless, first with the trails of its reference solution and then with
 * straight ones, and gathers what went wrong as text. playTrails starts the level, lets it settle
 * and then calls back for the trails. For the first play that callback also runs the audit, and
 * any finding there calls the play off. One session and one runner serve both plays, so the second
 * depends on playTrails starting the level again.
 */
#include "app/lib/LevelCheck.h"

#include <memory>

#include "app/lib/Autoplay.h"
#include "app/lib/GameSession.h"
#include "app/lib/HeadlessRunner.h"
#include "app/lib/LevelAudit.h"
#include "level/LevelStart.h"
#include "level/ManagerLevels.h"

namespace dw {

namespace {

constexpr float kFrameDt = 0.02f;
// The manager shows the level 0.3 s after loading; the rest lets everything settle.
constexpr float kSettleSeconds = 1.0f;
// Game seconds, so up to about 4500 frames of 0.02 s. A play still undecided by then has the
// outcome "none", which counts as no win.
constexpr float kOutcomeTimeout = 90.0f;

// Deletes the whole scratch folder first, so it must hold nothing worth keeping and no session may
// still be using it.
SessionOptions freshSession(const std::filesystem::path& scratch,
                            const std::filesystem::path& assets, int entry) {
    std::filesystem::remove_all(scratch);
    SessionOptions options;
    options.dataDir = scratch;
    options.assetsDir = assets;
    options.level = entry;
    return options;
}

// Only a part with both an object list and an idea can match. The first one that lists the level's
// name is taken, and no match gives an empty text.
std::string ideaOf(const SceneFile& file, const std::string& levelName) {
    for (const SceneFile::Part& part : file.parts()) {
        if (!part.json.contains("objects") || !part.json.contains("idea")) {
            continue;
        }
        for (const Json& object : part.json["objects"]) {
            if (object.value("name", std::string{}) == levelName) {
                return part.json["idea"].get<std::string>();
            }
        }
    }
    return "";
}

// `played` is false only when the chooser declined. A script error or a refused trail still counts
// as played, with the reason in `outcome`, so callers compare with "win" and take any other text
// as a failure.
struct Played {
    bool played = false;
    std::string outcome;
    std::string houses;
};

// Starts the session's chosen level afresh, as a reload after a loss does, and plays the
// trails that `choose` picks from it before anything has moved; `choose` may decline by giving
// no trails.
template <class Choose>
Played playTrails(GameSession& session, HeadlessRunner& runner, Choose choose) {
    session.start();
    runner.runFor(kSettleSeconds, kFrameDt, false);
    LevelProbe probe(session.runtime());
    const std::optional<std::vector<DrawnTrail>> trails = choose(session, probe.shownLevelObject());
    if (!trails) {
        return {};
    }
    ScriptedInput input = ScriptedInput::fromJson(Autoplay::script(*trails, kFrameDt, false));
    try {
        runner.play(input);
    } catch (const ScriptError& error) {
        return {true, std::string("not playable: ") + error.what(), probe.totals()};
    }
    // The script leaves time for the last release check; a walk that has not started by then
    // never will, as some trail was refused.
    const LevelStart* board = probe.board();
    // With 3 players and only 2 checked, this returns at once instead of running out the 90
    // seconds.
    if (!board || board->checkPlayers != board->allPlayers) {
        return {true, "refused (a trail did not end in its house)", probe.totals()};
    }
    runner.runFor(kOutcomeTimeout, kFrameDt, true);
    return {true, probe.outcome(), probe.totals()};
}

}  // namespace

std::vector<std::string> LevelCheck::entries() const {
    GameSession session(freshSession(scratch_, assets_, 1));
    session.start();
    LevelProbe probe(session.runtime());
    HeadlessRunner runner(session);
    runner.runFor(kSettleSeconds, kFrameDt, false);
    std::vector<std::string> names;
    if (const ManagerLevels* manager = probe.manager()) {
        for (const SceneObject& level : manager->levels) {
            // A dead handle gives an empty name rather than being skipped, so positions in the
            // result stay those of the manager's list.
            names.push_back(level.alive() ? level.name() : "");
        }
    }
    return names;
}

LevelVerdict LevelCheck::check(int entry) const {
    LevelVerdict verdict;
    verdict.entry = entry;
    verdict.level = "entry " + std::to_string(entry);
    std::optional<LevelSolution> solution;
    using Trails = std::optional<std::vector<DrawnTrail>>;
    std::vector<std::string> guide;
    // Held by pointer so that the session can be built inside the try block and still outlive it.
    std::unique_ptr<GameSession> started;
    try {
        started = std::make_unique<GameSession>(freshSession(scratch_, assets_, entry));
    } catch (const LoadError& error) {
        // Only this entry's files are read for it: a broken one fails this entry alone.
        verdict.problems.push_back(error.what());
        return verdict;
    }
    GameSession& session = *started;
    HeadlessRunner runner(session);
    const Played won = playTrails(session, runner, [&](GameSession& session, SceneObject level) {
        if (!level.alive()) {
            verdict.problems.push_back("no level object is shown");
            return Trails{};
        }
        verdict.level = level.name();
        verdict.idea = ideaOf(session.sceneFile(), level.name());
        solution = Autoplay::solution(session.sceneFile(), level.name());
        verdict.problems = auditLevel(level, solution ? &*solution : nullptr);
        if (solution && guideMustMatch) {
            guide = auditGuide(level, *solution);
        }
        // No problems implies a solution, since auditLevel reports a missing one; that is why it
        // can be dereferenced here and after the play.
        return verdict.problems.empty() ? Trails{solution->trails} : Trails{};
    });
    // Added only now because a guide finding in `problems` during the callback would have stopped
    // the play. It comes before the return below so that an unplayed level shows its guide
    // findings too.
    verdict.problems.insert(verdict.problems.end(), guide.begin(), guide.end());
    if (!won.played) {
        return verdict;
    }
    verdict.solution = won.outcome + ", houses " + won.houses;
    if (won.outcome != "win") {
        verdict.problems.push_back("the reference solution does not win: " + verdict.solution);
    }
    const Played straight = playTrails(session, runner, [](GameSession&, SceneObject level) {
        return Trails{straightTrails(level)};
    });
    verdict.straight = straight.outcome + ", houses " + straight.houses;
    // The mark is tested both ways: a marked level fails if straight trails win, and an unmarked
    // one fails if they lose, time out or are refused.
    if (solution->needsBentRoutes && straight.outcome == "win") {
        verdict.problems.push_back("marked as needing bent routes, but straight trails win: " +
                                   verdict.straight);
    } else if (!solution->needsBentRoutes && straight.outcome != "win") {
        verdict.problems.push_back("straight trails do not win (" + verdict.straight +
                                   "): mark the solution with \"needsBentRoutes\": true");
    }
    return verdict;
}

}  // namespace dw
