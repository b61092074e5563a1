#include "app/lib/LevelCheck.h"

#include "app/lib/Autoplay.h"
#include "app/lib/GameSession.h"
#include "app/lib/HeadlessRunner.h"
#include "app/lib/LevelAudit.h"
#include "level/ManagerLevels.h"

namespace dw {

namespace {

constexpr float kFrameDt = 0.02f;
// The manager shows the level 0.3 s after loading; the rest lets everything settle.
constexpr float kSettleSeconds = 1.0f;

SessionOptions freshSession(const std::filesystem::path& scratch,
                            const std::filesystem::path& assets, int entry) {
    std::filesystem::remove_all(scratch);
    SessionOptions options;
    options.dataDir = scratch;
    options.assetsDir = assets;
    options.level = entry;
    return options;
}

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

struct Played {
    std::string outcome;
    std::string houses;
};

// Plays the trails that `choose` picks from the freshly shown level.
template <class Choose>
Played playTrails(const std::filesystem::path& scratch, const std::filesystem::path& assets,
                  int entry, Choose choose) {
    GameSession session(freshSession(scratch, assets, entry));
    HeadlessRunner runner(session);
    session.start();
    runner.runFor(kSettleSeconds, kFrameDt, false);
    LevelProbe probe(session.runtime());
    const std::vector<DrawnTrail> trails = choose(session, probe.shownLevelObject());
    ScriptedInput input = ScriptedInput::fromJson(Autoplay::script(trails, kFrameDt));
    try {
        runner.play(input);
    } catch (const ScriptError& error) {
        return {std::string("not playable: ") + error.what(), probe.totals()};
    }
    return {probe.outcome(), probe.totals()};
}

}  // namespace

int LevelCheck::entries() const {
    GameSession session(freshSession(scratch_, assets_, 1));
    session.start();
    LevelProbe probe(session.runtime());
    HeadlessRunner runner(session);
    runner.runFor(kSettleSeconds, kFrameDt, false);
    return probe.manager() ? static_cast<int>(probe.manager()->levels.size()) : 0;
}

LevelVerdict LevelCheck::check(int entry) const {
    LevelVerdict verdict;
    verdict.entry = entry;
    std::optional<LevelSolution> solution;
    {
        GameSession session(freshSession(scratch_, assets_, entry));
        HeadlessRunner runner(session);
        session.start();
        runner.runFor(kSettleSeconds, kFrameDt, false);
        LevelProbe probe(session.runtime());
        const SceneObject level = probe.shownLevelObject();
        if (!level.alive()) {
            verdict.level = "entry " + std::to_string(entry);
            verdict.problems.push_back("no level object is shown");
            return verdict;
        }
        verdict.level = level.name();
        verdict.idea = ideaOf(session.sceneFile(), level.name());
        solution = Autoplay::solution(session.sceneFile(), level.name());
        verdict.problems = auditLevel(level, solution ? &*solution : nullptr);
    }
    if (!verdict.problems.empty()) {
        return verdict;
    }
    const Played won = playTrails(scratch_, assets_, entry,
                                  [&](GameSession&, SceneObject) { return solution->trails; });
    verdict.solution = won.outcome + ", houses " + won.houses;
    if (won.outcome != "win") {
        verdict.problems.push_back("the reference solution does not win: " + verdict.solution);
    }
    const Played straight =
        playTrails(scratch_, assets_, entry,
                   [](GameSession&, SceneObject level) { return straightTrails(level); });
    verdict.straight = straight.outcome + ", houses " + straight.houses;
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
