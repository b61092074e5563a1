#include "level/PlayerPrefsManager.h"

#include "platform/scene/World.h"

namespace dw {

PlayerPrefsManager::~PlayerPrefsManager() {
    // The store belongs to the world, which may not outlive this scene; a later loading binds
    // it again.
    if (store_ == &world().store()) {
        store_ = nullptr;
    }
}

void PlayerPrefsManager::start() {
    SettingsStore& store = world().store();
    store_ = &store;
    money = store.get(Money);
    level = store.get(Level);
    levelFake = store.get(LevelFake);
    block = store.get(Block);
    music = store.get(Music);
    sound = store.get(Sound);
    vibration = store.get(Vibration);
    OpenManager(kOpenManagerDelay);
}

void PlayerPrefsManager::OpenManager(float value) {
    world().startDelayed(*this, value, [this] { manager.setActive(true); });
}

void PlayerPrefsManager::save(const char* key, std::int32_t& value) {
    if (!store_) {
        return;
    }
    store_->set(key, value);
    value = store_->get(key);
    store_->save();
}

void PlayerPrefsManager::UpdateLevel() {
    save(Level, level);
}
void PlayerPrefsManager::UpdateLevelFake() {
    save(LevelFake, levelFake);
}
void PlayerPrefsManager::UpdateBlock() {
    save(Block, block);
}
void PlayerPrefsManager::UpdateMusic() {
    save(Music, music);
}
void PlayerPrefsManager::UpdateSound() {
    save(Sound, sound);
}
void PlayerPrefsManager::UpdateVibration() {
    save(Vibration, vibration);
}

void PlayerPrefsManager::resetClassState() {
    money = level = levelFake = block = music = sound = vibration = 0;
    store_ = nullptr;
}

}  // namespace dw
