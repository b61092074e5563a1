#include "level/PlayerPrefsManager.h"

#include "platform/scene/World.h"

namespace dw {

PlayerPrefsManager::~PlayerPrefsManager() {
    // The store belongs to the world, which may not outlive this scene; a later loading binds
    // it again.
    if (store_ == &world().store()) {
        // A newer manager may already have bound another world's store, which must stay bound.
        store_ = nullptr;
    }
}

void PlayerPrefsManager::start() {
    SettingsStore& store = world().store();
    store_ = &store;
    // One read: a save by another program between two gets could pair one win's level with
    // another's number.
    const std::vector<std::int32_t> loaded =
        store.getTogether({Money, Level, LevelFake, Block, Music, Sound, Vibration, ReduceMotion});
    money = loaded[0];
    level = loaded[1];
    levelFake = loaded[2];
    block = loaded[3];
    music = loaded[4];
    sound = loaded[5];
    vibration = loaded[6];
    reduceMotion = loaded[7];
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
    if (savingTogether_ > 0) {
        readBack_.emplace_back(key, &value);
        return;
    }
    store_->save();
    // Read back after the save rather than before: a store that finds newer progress on disk
    // than what it was given keeps that, and the value here follows it.
    value = store_->get(key);
}

PlayerPrefsManager::SaveTogether::SaveTogether() {
    ++savingTogether_;
}

PlayerPrefsManager::SaveTogether::~SaveTogether() {
    if (--savingTogether_ > 0 || readBack_.empty()) {
        return;
    }
    if (store_) {
        store_->save();
        for (const auto& [key, value] : readBack_) {
            *value = store_->get(key);
        }
    }
    readBack_.clear();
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

void PlayerPrefsManager::UpdateReduceMotion() {
    save(ReduceMotion, reduceMotion);
}

void PlayerPrefsManager::SaveDailyWon() {
    if (!store_) {
        return;
    }
    store_->set(DailyWon, store_->get(DailyDate));
    store_->save();
}

void PlayerPrefsManager::resetClassState() {
    money = level = levelFake = block = music = sound = vibration = reduceMotion = 0;
    store_ = nullptr;
    savingTogether_ = 0;
    readBack_.clear();
}

}  // namespace dw
