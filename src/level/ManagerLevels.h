#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"

namespace dw {

// Why a level was lost, as the loss window tells the player.
enum class LossReason { LeadersCrashed, HouseShort };

// Runs the game around the levels: shows the saved level, keeps the sound, music, vibration and
// reduce-motion buttons and the mixer in line with the settings, takes the board's outcome and
// advances the saved progress, and answers the interface's pause, sound, music, vibration,
// reduce-motion and restart buttons.
class ManagerLevels : public Behaviour {
public:
    static constexpr float kRestartDelay = 2.0f;
    static constexpr float kSoundOnDecibels = 0.0f;
    static constexpr float kSoundOffDecibels = -80.0f;

    std::vector<SceneObject> levels;
    Ref<Label> textLevel;
    std::int32_t lastLevel = 0;
    std::int32_t nextCircleLevel = 0;
    std::int32_t target = 100;
    SceneObject pauseWindow;
    SceneObject winWindow;
    SceneObject loseWindow;
    SceneObject buttonSoundOn;
    SceneObject buttonSoundOff;
    SceneObject buttonVibroOn;
    SceneObject buttonVibroOff;
    SceneObject canvas;
    AudioMixer* masterMixer = nullptr;
    SceneObject buttonMusicOn;
    SceneObject buttonMusicOff;
    // The loss window's own line saying why the level was lost.
    Ref<Label> textLoseReason;
    std::string crashedText = "Leaders crashed!";
    std::string shortText = "Collect all stickmen!";
    // Shown while the crash's flash and shake are off (reduce motion on), and while they play.
    SceneObject buttonReduceMotionOn;
    SceneObject buttonReduceMotionOff;
    // The day's level: this manager plays it (the scene "Daily") instead of the saved level,
    // and its win saves only the daily keys. The button that opens it shows where the host
    // offers a scene "Daily" (a browser build cannot run the solver that proves the level).
    bool daily = false;
    SceneObject buttonDaily;
    // The pause window's way to the day's level, so a player needs no win to reach it.
    SceneObject buttonPauseDaily;
    // The two buttons' labels: they say so while the day's level is still being made.
    Ref<Label> textDaily;
    Ref<Label> textPauseDaily;
    std::string dailyText = "DAILY";
    std::string makingDailyText = "MAKING TODAY'S LEVEL";

    void onCreate() override;
    void start() override;
    void update() override;

    void Win();
    void Lose();
    // `Lose`, saying why in the loss window.
    void Lose(LossReason reason);

    void PauseOn();
    void PauseOff();
    void SoundOn();
    void SoundOff();
    void VibroOn();
    void VibroOff();
    void MusicOn();
    void MusicOff();
    void ReduceMotionOn();
    void ReduceMotionOff();
    void RestartLevel();
    // Opens the day's level, at once when it is made, else as soon as it is (the buttons say
    // it is being made meanwhile); its win or a restart brings the saved level back.
    void Daily();

    // "Level_" and the shown level number: the name analytics knows the level by.
    static std::string progressionName();

private:
    static constexpr const char* PICKUP = "Pickup";
    // The exposed mixer parameter of the music's group.
    static constexpr const char* kMusicParameter = "Music";
    static constexpr const char* kGameScene = "Game";
    static constexpr const char* kDailyScene = "Daily";

    void writeFirstRunDefaults();
    void showSavedLevel();
    bool isLevelIndex(std::int32_t index) const;
    std::int32_t replacementLevel() const;
    void showSoundSetting();
    void showVibrationSetting();
    void showMusicSetting();
    void showMotionSetting();
    void answerBackKey();
    void setPickupVolume(float decibels);
    void setMusicVolume(float decibels);
    void RestartAuto(float value);
    // The name analytics knows the shown level by.
    std::string shownName() const;
    bool dailyOffered() const;
    // DAILY is the last row of its card: where it is not offered, the card closes up under
    // the row above rather than keep an empty band at its foot.
    static void closeUpWithout(SceneObject row);
    void openDaily();
    // Asked for, and waited on, or no longer: the buttons' labels follow.
    void setDailyAsked(bool asked);

    // DAILY was pressed before the day's level was made: it opens once it is.
    bool dailyAsked_ = false;
};

}  // namespace dw
