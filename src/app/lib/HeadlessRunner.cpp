/*
 * Drives a game session without a window, one fixed time step at a time, and gathers what happened
 * into a JSON report. Scene load and unload callbacks split the run into entries: each frame adds
 * to the current one, and unloading its scene turns it into a finished level record. Scripted play
 * and timed runs both go through the same frame step, so counters, sounds and the optional trace
 * stay in step. The report can be taken mid-run, since it describes the open entry without closing
 * it.
 */
#include "app/lib/HeadlessRunner.h"

#include <cmath>

#include "app/lib/DemoProbe.h"
#include "app/lib/SceneTargets.h"
#include "app/lib/ViewProbe.h"
#include "level/LevelStart.h"
#include "level/PlayerPrefsManager.h"
#include "platform/analytics/AnalyticsQueue.h"
#include "platform/store/SqliteSettingsStore.h"

namespace dw {

HeadlessRunner::HeadlessRunner(GameSession& session)
    : session_(session), runtime_(session.runtime()), probe_(session.runtime()) {
    runtime_.onSceneUnloading([this] { finishEntry(); });
    runtime_.onSceneLoaded([this] { beginEntry(); });
    if (runtime_.sceneLoads() > 0) {
        // A scene loaded before the callbacks were registered will not announce itself again, so
        // its entry is opened here.
        beginEntry();
    }
}

void HeadlessRunner::beginEntry() {
    entry_ = Entry{};
}

// Latches the first level seen in this entry. The number is copied at that moment, so a later
// change to levelFake does not relabel the entry.
void HeadlessRunner::watchEntry() {
    if (!entry_.index) {
        entry_.index = probe_.shownLevel();
        if (entry_.index) {
            entry_.number = PlayerPrefsManager::levelFake;
        }
    }
}

// Apart from index, number and frames, everything is read live from the probe, so this must run
// while the entry's scene is still there; hence finishEntry hangs on the unloading callback.
HeadlessRunner::Json HeadlessRunner::describe(const Entry& entry) const {
    Json level = Json::object();
    level["index"] = entry.index ? Json(*entry.index) : Json(nullptr);
    level["number"] = entry.number;
    level["outcome"] = probe_.outcome();
    level["frames"] = entry.frames;
    level["board"] = probe_.boardFields();
    level["houses"] = probe_.houseLabels();
    level["totals"] = probe_.totals();
    level["snow"] = probe_.snow();
    level["view"] = viewReport(runtime_);
    return level;
}

void HeadlessRunner::finishEntry() {
    // An entry that ran no frame and showed no level leaves no record.
    if (entry_.frames == 0 && !entry_.index) {
        return;
    }
    Json done = describe(entry_);
    levels_.push_back(done);
    if (onLevelDone) {
        onLevelDone(done);
    }
    entry_ = Entry{};
}

void HeadlessRunner::frame(float dt) {
    // Sounds played since the last frame are collected before the step, under the old count. On
    // the first frame those get 0, and sounds from the step itself get 1.
    collectSounds(totalFrames_);
    runtime_.frame(dt);
    ++entry_.frames;
    ++totalFrames_;
    time_ += dt;
    collectSounds(totalFrames_);
    watchEntry();
    if (trace_) {
        trace_->record(totalFrames_, time_);
    }
}

// soundsSeen_ marks how far the play list has been read, so repeated calls add no sound twice.
void HeadlessRunner::collectSounds(int frameNumber) {
    const auto& plays = runtime_.offline().plays;
    for (; soundsSeen_ < plays.size(); ++soundsSeen_) {
        const OfflineServices::PlayedSound& played = plays[soundsSeen_];
        soundsPlayed_.push_back({{"name", played.sound},
                                 {"group", played.group},
                                 {"db", played.decibels},
                                 {"frame", frameNumber}});
    }
}

void HeadlessRunner::play(ScriptedInput& script) {
    SceneTargets targets(runtime_);
    script.setTargets(&targets);
    runtime_.setInputSource(&script);
    const float dt = script.frameDt();
    const std::int64_t budget = script.frameBudget();
    for (std::int64_t played = 0; !script.finished(); ++played) {
        // Tested after finished(), so a script that ends on exactly its last budgeted frame
        // passes.
        if (played == budget) {
            runtime_.setInputSource(nullptr);
            throw ScriptError(script.file(), "/steps",
                              "the script was not over after " + std::to_string(budget) +
                                  " frames, all that its steps can take");
        }
        frame(dt);
    }
    runtime_.setInputSource(nullptr);
}

// A part frame rounds up: 1 s at 0.3 s gives 4 frames. The small subtraction absorbs float error:
// 0.3f / 0.1f comes out just above 3 and would otherwise give 4 frames, not 3. With untilOutcome,
// a level already decided runs no frame.
void HeadlessRunner::runFor(float seconds, float frameDt, bool untilOutcome) {
    // Counted in frames: a float sum of tiny frame times can stop growing short of `seconds`.
    const auto frames = static_cast<std::int64_t>(std::ceil(double{seconds} / frameDt - 1e-6));
    for (std::int64_t played = 0; played < frames; ++played) {
        if (untilOutcome && probe_.outcome() != "none") {
            return;
        }
        frame(frameDt);
    }
}

namespace {

constexpr const char* kSettingKeys[] = {PlayerPrefsManager::Money,     PlayerPrefsManager::Level,
                                        PlayerPrefsManager::LevelFake, PlayerPrefsManager::Block,
                                        PlayerPrefsManager::Music,     PlayerPrefsManager::Sound,
                                        PlayerPrefsManager::Vibration};

}  // namespace

HeadlessRunner::Json HeadlessRunner::settings() {
    Json settings = Json::object();
    for (const char* key : kSettingKeys) {
        settings[key] = session_.store().get(key);
    }
    return settings;
}

HeadlessRunner::Json HeadlessRunner::unsavedSettings() {
    // The store could not write these yet (another process's lock, a full disk): the report
    // says so rather than pass them off as saved.
    Json unsaved = Json::array();
    for (const char* key : kSettingKeys) {
        if (session_.store().unsaved(key)) {
            unsaved.push_back(key);
        }
    }
    return unsaved;
}

HeadlessRunner::Json HeadlessRunner::report() {
    Json result = Json::object();
    Json levels = Json::array();
    for (const Json& level : levels_) {
        levels.push_back(level);
    }
    // The open entry goes into the result only, not into levels_, so a second report does not list
    // it twice.
    if (entry_.frames > 0 || entry_.index) {
        levels.push_back(describe(entry_));
    }
    result["levels"] = levels;
    result["settings"] = settings();
    if (Json unsaved = unsavedSettings(); !unsaved.empty()) {
        result["unsaved"] = unsaved;
    }
    Json events = Json::array();
    for (const AnalyticsEvent& event : session_.analytics().all()) {
        events.push_back({{"status", progressionStatusName(event.status)}, {"name", event.name}});
    }
    result["analytics"] = events;
    result["haptics"] = runtime_.offline().pulses;
    result["sounds"] = runtime_.audio().playCount();
    // Picks up sounds played since the last frame before the list is copied.
    collectSounds(totalFrames_);
    result["sounds_played"] = soundsPlayed_;
    Json mixer = Json::object();
    for (const auto& [name, each] : runtime_.mixers()) {
        for (const auto& [parameter, value] : each->values()) {
            // Mixers share one flat object, so if two hold the same parameter name, the later one
            // wins.
            mixer[parameter] = value;
        }
    }
    result["mixer"] = mixer;
    result["time_scale"] = runtime_.timeScale();
    result["labels"] = probe_.labels();
    result["shown"] = probe_.shownPanels();
    if (auto demo = DemoProbe(runtime_).describe()) {
        result["demo"] = *demo;
    }
    return result;
}

}  // namespace dw
