/*
 * Builds a small level scene in code and drives it frame by frame for the level tests. A test
 * registers a scene shape first, then loads the scene and runs it until the manager reports that
 * it has started; the query helpers read the running scene after that. They look the manager up by
 * name on each call and keep no pointer to it, so they go on working after a reload has replaced
 * the scene.
 */
#include "LevelTestScene.h"

#include <cmath>
#include <stdexcept>

#include "level/DeleteAll.h"
#include "level/PlayerPrefsManager.h"

namespace dw::test {

namespace {

SceneObject hiddenObject(Scene& scene, const std::string& name, SceneObject parent = {}) {
    SceneObject made = scene.create(name, parent);
    made.setActive(false);
    return made;
}

void addDeleteAll(Scene& scene) {
    scene.add<DeleteAll>(scene.create("Wipe"));
}

void buildInterface(Scene& scene, ManagerLevels& manager) {
    manager.canvas = hiddenObject(scene, "Canvas");
    SceneObject label = scene.create("LevelLabel", manager.canvas);
    scene.add<Label>(label);
    manager.textLevel.object = label;
    manager.pauseWindow = hiddenObject(scene, "Pause", manager.canvas);
    manager.winWindow = hiddenObject(scene, "WinWindow", manager.canvas);
    manager.loseWindow = hiddenObject(scene, "LoseWindow", manager.canvas);
    manager.buttonSoundOn = scene.create("SoundOn", manager.canvas);
    manager.buttonSoundOff = scene.create("SoundOff", manager.canvas);
    manager.buttonVibroOn = scene.create("VibroOn", manager.canvas);
    manager.buttonVibroOff = scene.create("VibroOff", manager.canvas);
}

void buildGame(Runtime& runtime, const GameSceneShape& shape) {
    Scene& scene = runtime.scene();
    if (shape.deleteAllOrder < 0) {
        addDeleteAll(scene);
    }
    SceneObject settings = scene.create("Settings");
    auto& prefs = scene.add<PlayerPrefsManager>(settings);
    if (shape.deleteAllOrder > 0) {
        addDeleteAll(scene);
    }
    // The object is hidden before the manager is added, so the manager begins on an inactive
    // object and has to wait for the settings object to show it.
    prefs.manager = hiddenObject(scene, "Manager");
    auto& manager = scene.add<ManagerLevels>(prefs.manager);
    manager.lastLevel = shape.lastLevel;
    manager.nextCircleLevel = shape.nextCircleLevel;
    AudioMixer& mixer = runtime.links().addMixer("Master");
    mixer.expose("Pickup", "pickup");
    manager.masterMixer = &mixer;
    buildInterface(scene, manager);
    for (int i = 0; i < shape.levelCount; ++i) {
        SceneObject level = hiddenObject(scene, "Level" + std::to_string(i));
        manager.levels.push_back(level);
        if (shape.fillLevel) {
            shape.fillLevel(runtime, level, i);
        }
    }
}

}  // namespace

void addGameScene(Runtime& runtime, GameSceneShape shape) {
    // The shape is captured by value because the builder runs at each load, when the caller's copy
    // may be gone. Whatever fillLevel refers to must live as long as loads can happen.
    runtime.addScene("Game", [shape](Runtime& rt) { buildGame(rt, shape); });
}

void runSeconds(Runtime& runtime, double seconds) {
    // Rounding to whole frames absorbs small errors of the division: 0.5 s gives 32 frames, and
    // 2.0 - kFrame gives 127, one short of two seconds.
    const auto frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
        runtime.frame(kFrame);
    }
}

void loadAndStartGame(Runtime& runtime) {
    runtime.loadScene("Game");
    // The cap of 100 frames, about 1.6 s, turns a manager that does not start into an exception
    // instead of an endless loop.
    for (int i = 0; i < 100; ++i) {
        runtime.frame(kFrame);
        if (managerOf(runtime).started) {
            return;
        }
    }
    throw std::runtime_error("the level manager never started");
}

ManagerLevels& managerOf(Runtime& runtime) {
    auto* manager = runtime.scene().find("Manager").get<ManagerLevels>();
    if (!manager) {
        throw std::runtime_error("no level manager in the scene");
    }
    return *manager;
}

bool shown(Runtime& runtime, const std::string& path) {
    return runtime.scene().find(path).active();
}

std::vector<int> shownLevels(Runtime& runtime) {
    std::vector<int> indexes;
    const auto& levels = managerOf(runtime).levels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].active()) {
            indexes.push_back(static_cast<int>(i));
        }
    }
    return indexes;
}

std::string levelLabel(Runtime& runtime) {
    return managerOf(runtime).textLevel->text;
}

}  // namespace dw::test
