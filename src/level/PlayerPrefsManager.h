#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/SettingsStore.h"

namespace dw {

// The player's progress and settings, kept class-wide so any behaviour can read them without a
// handle, and mirrored key by key in the runtime's settings store. Class-wide means per thread:
// each game runs on one thread, and games played side by side (the solver) keep apart. Loads them
// all in one read before its first frame, then shows the level manager, whose set-up depends on
// them.
class PlayerPrefsManager : public Behaviour {
public:
    static constexpr const char* Money = "Money";
    static constexpr const char* Level = "Level";
    static constexpr const char* LevelFake = "LevelFake";
    static constexpr const char* Block = "Block";
    static constexpr const char* Music = "Music";
    static constexpr const char* Sound = "Sound";
    static constexpr const char* Vibration = "Vibration";
    // Our own comfort setting, beside the seven: 1 turns the crash's flash and shake off. A
    // store saved before it existed has no such key and reads 0, full motion.
    static constexpr const char* ReduceMotion = "ReduceMotion";
    // The daily level's own keys, apart from the progress: the date (yyyymmdd) of the daily
    // last opened, which the host saves, and that of the last one won.
    static constexpr const char* DailyDate = "DailyDate";
    static constexpr const char* DailyWon = "DailyWon";
    static constexpr float kOpenManagerDelay = 0.3f;

    static inline thread_local std::int32_t money = 0;
    static inline thread_local std::int32_t level = 0;
    static inline thread_local std::int32_t levelFake = 0;
    static inline thread_local std::int32_t block = 0;
    static inline thread_local std::int32_t music = 0;
    static inline thread_local std::int32_t sound = 0;
    static inline thread_local std::int32_t vibration = 0;
    static inline thread_local std::int32_t reduceMotion = 0;

    SceneObject manager;

    ~PlayerPrefsManager() override;
    void start() override;

    // Each writes the class-wide value under its key, flushes the store and reads it back.
    static void UpdateLevel();
    static void UpdateLevelFake();
    static void UpdateBlock();
    static void UpdateMusic();
    static void UpdateSound();
    static void UpdateVibration();
    static void UpdateReduceMotion();
    // Saves the opened daily's date as won; nothing else.
    static void SaveDailyWon();

    // Save operations made while one is alive reach the store together, in one save when the
    // outermost ends: a win's level and its number are on disk both or neither, whatever
    // stops the program between them.
    class SaveTogether {
    public:
        SaveTogether();
        ~SaveTogether();
        SaveTogether(const SaveTogether&) = delete;
        SaveTogether& operator=(const SaveTogether&) = delete;
    };

    // The store the save operations write to: the runtime's store of the last loading. Nothing
    // is written while none is bound; the values are then kept in memory only.
    static SettingsStore* boundStore() { return store_; }
    // Back to the state of a fresh program run: every value 0 and no store.
    static void resetClassState();

private:
    void OpenManager(float value);
    static void save(const char* key, std::int32_t& value);

    static inline thread_local SettingsStore* store_ = nullptr;
    static inline thread_local int savingTogether_ = 0;
    // The values saved together so far, read back once the save is made.
    static inline thread_local std::vector<std::pair<const char*, std::int32_t*>> readBack_;
};

}  // namespace dw
