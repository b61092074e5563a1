#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/lib/GameContent.h"
#include "app/lib/PlayedLevels.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/SceneFile.h"

namespace dw {

class PrefsDatabase;
class SqliteSettingsStore;
class AnalyticsQueue;
class DailyMaker;

// When the day's level is made. A headless run makes it on the game thread as its scene
// loads, so the run repeats frame for frame; a window makes it on a thread of its own, so
// the game draws on while the generator and the solver work, and the level opens once made.
enum class DailyMaking { OnLoad, InBackground };

// The day's level file for a date (yyyymmdd), or none when no layout of the day is won
// (dailyLevelFile by default). Called on the maker's thread when it makes in the background.
using DailyLevelSource = std::function<std::optional<nlohmann::ordered_json>(
    std::int32_t date, const std::filesystem::path& assets)>;

struct SessionOptions {
    std::filesystem::path dataDir;    // saved settings and the analytics queue
    std::filesystem::path assetsDir;  // scene and level files
    std::optional<int> level;         // play this level index instead of the saved one
    std::string scene = "Game";       // the scene file scenes/<scene>.json to start
    DailyMaking daily = DailyMaking::OnLoad;
};

// Another game is playing from the same data folder: one game at a time saves there.
class DataFolderInUse : public std::runtime_error {
public:
    explicit DataFolderInUse(const std::filesystem::path& dataDir);
};

// Whether `name` can name a scene file: letters, digits and underscores only.
bool isSceneName(const std::string& name);

// The game put together: a runtime with the game's behaviours, its meshes and sounds, the saved
// settings and analytics in the data folder, and the scene ("Game" unless told) read and
// checked from the assets.
class GameSession {
public:
    // Throws LoadError when the scene files are unusable, DataFolderInUse when another game
    // plays from the data folder.
    explicit GameSession(const SessionOptions& options);
    ~GameSession();

    Runtime& runtime() { return runtime_; }
    const GameContent& content() const { return content_; }
    // The scene file as the last load read it: the scene "Game" reads only the level files of
    // the level it shows.
    const SceneFile& sceneFile() const { return *sceneFile_; }
    SqliteSettingsStore& store() { return *store_; }
    AnalyticsQueue& analytics() { return *analytics_; }

    // Loads the scene; in "Game" the saved level shows once the manager has started.
    void start();
    const std::string& sceneName() const { return scene_; }
    // The day (yyyymmdd) the daily level is made for from now on; by default the UTC date of
    // each daily load.
    void setDailyDate(std::int32_t date) { dailyDate_ = date; }
    // Where the day's level comes from; set before the daily is first asked for.
    void setDailyLevelSource(DailyLevelSource source) { dailySource_ = std::move(source); }

private:
    void applyLevelChoice(int level);
    // Reads the scene file with the level files that a load would show from `savedLevel`
    // (kept when the same ones were read last).
    void readSceneFor(int savedLevel, bool firstRun);
    // Offers the scene "Daily" where the build can make it (not in the browser: the solver
    // that proves the day's level plays its games on threads).
    void offerDaily();
    // Fills the scene with the day's level, made once per date and session.
    void buildDaily(Runtime& runtime);
    std::int32_t today() const;
    // The daily scene of `date`: the one made before, else made now (on the game thread, or
    // taken from the maker's thread); null when none could be made.
    std::shared_ptr<SceneFile> dailySceneOf(std::int32_t date);
    DailyMaker& dailyMaker();

    Runtime runtime_;
    GameContent content_;
    std::shared_ptr<PrefsDatabase> database_;
    std::unique_ptr<SqliteSettingsStore> store_;
    std::unique_ptr<AnalyticsQueue> analytics_;
    std::shared_ptr<SceneFile> sceneFile_;
    std::filesystem::path assetsDir_;
    // The manager's level list, once read, when its files can be read one level at a time.
    std::optional<LevelList> levelList_;
    std::set<std::string> levelsRead_;
    std::optional<int> level_;
    std::string scene_;
    std::optional<std::int32_t> dailyDate_;
    DailyMaking dailyMaking_;
    DailyLevelSource dailySource_;
    // Made on the first ask, in the background mode only; shared, so that a build without
    // it (the browser's) needs none of its code.
    std::shared_ptr<DailyMaker> dailyMaker_;
    // The daily scene of `dailyMadeFor_`, and while it is shown the game's scene it stands in for.
    std::shared_ptr<SceneFile> dailyScene_;
    std::int32_t dailyMadeFor_ = 0;
    std::shared_ptr<SceneFile> gameSceneFile_;
};

// The scene and level files when no --assets flag is given (see AssetsDir.h); throws when
// there are none.
std::filesystem::path defaultAssetsDir();

}  // namespace dw
