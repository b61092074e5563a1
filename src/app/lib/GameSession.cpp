#include "app/lib/GameSession.h"

#include <stdexcept>

#include "app/lib/AssetsDir.h"
#include "app/lib/GameTypes.h"
#include "app/lib/PlayedLevels.h"
#include "level/PlayerPrefsManager.h"
#include "platform/analytics/AnalyticsQueue.h"
#include "platform/json/JsonError.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/store/SqliteSettingsStore.h"
#include "snow/SnowShaders.h"

namespace dw {

std::filesystem::path defaultAssetsDir() {
    return findAssetsDir("").dir;
}

bool isSceneName(const std::string& name) {
    if (name.empty() || name.size() > 64) {
        return false;
    }
    for (const char c : name) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_') {
            return false;
        }
    }
    return true;
}

DataFolderInUse::DataFolderInUse(const std::filesystem::path& dataDir)
    : std::runtime_error("another game is playing from the data folder " + dataDir.string() +
                         "; close it first, or give another folder with --data-dir") {}

namespace {

// Claimed before anything is read from it: a second game would save over the first one's
// progress with its own.
std::shared_ptr<PrefsDatabase> claimedDatabase(const std::filesystem::path& dataDir) {
    auto database = std::make_shared<PrefsDatabase>(dataDir);
    if (database->claim() == PrefsDatabase::FolderClaim::HeldByAnotherGame) {
        throw DataFolderInUse(dataDir);
    }
    return database;
}

}  // namespace

GameSession::GameSession(const SessionOptions& options)
    : content_(makeGameContent()),
      database_(claimedDatabase(options.dataDir)),
      store_(std::make_unique<SqliteSettingsStore>(database_)),
      analytics_(std::make_unique<AnalyticsQueue>(database_)),
      level_(options.level),
      scene_(options.scene),
      dailyMaking_(options.daily) {
    if (!isSceneName(scene_)) {
        // Only a plain name can stand for a file under scenes/.
        throw std::runtime_error("no scene named " + quotedInput(scene_) +
                                 ": expected letters, digits and underscores, such as Demo");
    }
    // LevelFake counts every win and never cycles; Level, the index it goes with, may wrap.
    store_->keepProgress(PlayerPrefsManager::LevelFake, {PlayerPrefsManager::Level});
    registerGameTypes(runtime_.types());
    runtime_.setMeshExtents(content_.meshes.extents());
    SnowShaders::registerIn(runtime_.headlessGpu().shaders());
    runtime_.setStore(store_.get());
    runtime_.setAnalytics(analytics_.get());
    assetsDir_ = options.assetsDir;
    // Read now, so that unusable files stop the game before it starts.
    if (level_) {
        readSceneFor(*level_, false);
    } else {
        readSceneFor(store_->get(PlayerPrefsManager::Level),
                     store_->get(PlayerPrefsManager::Block) == 0);
    }
    runtime_.addScene(scene_, [this](Runtime& runtime) {
        if (gameSceneFile_) {
            sceneFile_ = std::move(gameSceneFile_);  // back from the daily level
            gameSceneFile_.reset();
        }
        // The level to show was saved before this load (a win saves the next one).
        readSceneFor(store_->get(PlayerPrefsManager::Level),
                     store_->get(PlayerPrefsManager::Block) == 0);
        sceneFile_->build(runtime.links());
    });
    if (scene_ == "Game") {
        offerDaily();
    }
}

void GameSession::readSceneFor(int savedLevel, bool firstRun) {
    if (sceneFile_ && !levelList_) {
        return;  // every level file was read once and for all
    }
    std::set<std::string> wanted;
    if (levelList_) {
        wanted = levelsShownFrom(*levelList_, savedLevel, firstRun);
        if (wanted == levelsRead_) {
            return;  // the same level again, as after a loss
        }
    }
    std::optional<LevelList> list = levelList_;
    const auto chosen = [&](const Json& scene, const std::string& levelFile) {
        if (!list) {
            list = LevelList::of(scene);
            if (!list->filesNamedAfterLevels()) {
                // Which file holds which entry is not known: read them all, as a scene
                // without a level manager does.
                list->found = false;
            } else {
                wanted = levelsShownFrom(*list, savedLevel, firstRun);
            }
        }
        return !list->found || wanted.count(std::filesystem::path(levelFile).stem().string()) > 0;
    };
    sceneFile_ = std::make_shared<SceneFile>(
        SceneFile::read(assetsDir_, "scenes/" + scene_ + ".json", runtime_.types(), chosen));
    if (list && list->found) {
        levelList_ = std::move(list);
    }
    levelsRead_ = std::move(wanted);
}

GameSession::~GameSession() {
    // Behaviours may save on the way out; they go while the store is still here.
    runtime_.scene().clear();
}

void GameSession::applyLevelChoice(int level) {
    // A chosen level is saved as if the player had reached it, defaults included, so the
    // level manager's first-run step does not overwrite it.
    SettingsStore& saved = *store_;
    if (saved.get(PlayerPrefsManager::Block) == 0) {
        saved.set(PlayerPrefsManager::Music, 1);
        saved.set(PlayerPrefsManager::Sound, 1);
        saved.set(PlayerPrefsManager::Vibration, 1);
        saved.set(PlayerPrefsManager::Block, 10);
    }
    saved.set(PlayerPrefsManager::Level, level);
    saved.set(PlayerPrefsManager::LevelFake, level);
    saved.save();
}

void GameSession::start() {
    if (level_) {
        applyLevelChoice(*level_);
    }
    runtime_.loadScene(scene_);
}

}  // namespace dw
