// The scene "Daily" of a game session: the day's level, made by the generator and proven by
// the solver, on the game thread in a headless run or on a thread of its own under a window.
#include <ctime>
#include <iostream>

#include "app/lib/DailyLevel.h"
#include "app/lib/DailyMaker.h"
#include "app/lib/GameSession.h"
#include "level/PlayerPrefsManager.h"
#include "platform/store/SqliteSettingsStore.h"

namespace dw {

namespace {

// The text of the daily scene of `date`, or none when no layout of the day is won. Touches
// only files and what it makes, so it may run on any thread.
std::optional<std::string> makeDailyScene(const DailyLevelSource& source,
                                          const std::filesystem::path& assets,
                                          const std::string& sceneFile, std::int32_t date) {
    const std::optional<nlohmann::ordered_json> level = source(date, assets);
    if (!level) {
        return std::nullopt;
    }
    return dailySceneText(assets, sceneFile, *level);
}

}  // namespace

void GameSession::offerDaily() {
    auto build = [this](Runtime& runtime) { buildDaily(runtime); };
    if (dailyMaking_ == DailyMaking::OnLoad) {
        runtime_.addScene(kDailySceneName, build);
        return;
    }
    const auto madeToday = [this] { return dailyScene_ && dailyMadeFor_ == today(); };
    Runtime::SceneMaking making;
    making.start = [this, madeToday] {
        if (!madeToday()) {
            dailyMaker().start(today());
        }
    };
    making.made = [this, madeToday] { return madeToday() || dailyMaker().made(today()); };
    runtime_.addScene(kDailySceneName, build, std::move(making));
}

std::int32_t GameSession::today() const {
    return dailyDate_ ? *dailyDate_ : dailyDateOf(std::time(nullptr));
}

DailyMaker& GameSession::dailyMaker() {
    if (!dailyMaker_) {
        // The maker's thread gets copies of what it reads: the session's own members stay the
        // game thread's.
        DailyLevelSource source = dailySource_ ? dailySource_ : DailyLevelSource(dailyLevelFile);
        dailyMaker_ = std::make_shared<DailyMaker>(
            [source, assets = assetsDir_, file = "scenes/" + scene_ + ".json"](std::int32_t date) {
                return makeDailyScene(source, assets, file, date);
            });
    }
    return *dailyMaker_;
}

std::shared_ptr<SceneFile> GameSession::dailySceneOf(std::int32_t date) {
    if (dailyScene_ && dailyMadeFor_ == date) {
        return dailyScene_;
    }
    const std::string file = "scenes/" + scene_ + ".json";
    std::optional<std::string> text;
    if (dailyMaking_ == DailyMaking::OnLoad) {
        try {
            const DailyLevelSource source =
                dailySource_ ? dailySource_ : DailyLevelSource(dailyLevelFile);
            text = makeDailyScene(source, assetsDir_, file, date);
        } catch (const std::exception& error) {
            std::cerr << "driftwalk: " << error.what() << "\n";
        }
    } else {
        // Made by now when the load waited until the scene was ready, as the game's does.
        const DailyMaker::Made made = dailyMaker().result(date);
        if (!made.error.empty()) {
            std::cerr << "driftwalk: " << made.error << "\n";
        }
        text = made.sceneText;
    }
    if (!text) {
        return nullptr;
    }
    dailyScene_ = std::make_shared<SceneFile>(
        SceneFile::parse(file + " (daily " + std::to_string(date) + ")", *text, runtime_.types()));
    dailyMadeFor_ = date;
    return dailyScene_;
}

void GameSession::buildDaily(Runtime& runtime) {
    std::int32_t date = today();
    std::shared_ptr<SceneFile> daily;
    if (dailyMaking_ == DailyMaking::InBackground && dailyScene_ && dailyMadeFor_ != date &&
        !dailyMaker().made(date)) {
        // A load that did not wait for the new day's level (a lost daily tried again past
        // midnight): the level being played, rather than a frame that waits for the next one.
        daily = dailyScene_;
        date = dailyMadeFor_;
    } else {
        daily = dailySceneOf(date);
    }
    if (!daily) {
        // Not one layout of the day won within the budget: the saved level, as before.
        std::cerr << "driftwalk: no daily level could be made for " << date
                  << "; playing the saved level\n";
        if (gameSceneFile_) {
            sceneFile_ = std::move(gameSceneFile_);
            gameSceneFile_.reset();
        }
        sceneFile_->build(runtime.links());
        return;
    }
    store_->set(PlayerPrefsManager::DailyDate, date);
    store_->save();
    if (!gameSceneFile_) {
        gameSceneFile_ = sceneFile_;
    }
    sceneFile_ = daily;
    sceneFile_->build(runtime.links());
}

}  // namespace dw
