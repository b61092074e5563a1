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

// Runs the game around the levels: shows the saved level, keeps the sound and vibration
// buttons and the mixer in line with the settings, takes the board's outcome and advances the
// saved progress, and answers the interface's pause, sound, vibration and restart buttons.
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

    void onCreate() override;
    void start() override;
    void update() override;

    void Win();
    void Lose();

    void PauseOn();
    void PauseOff();
    void SoundOn();
    void SoundOff();
    void VibroOn();
    void VibroOff();
    void RestartLevel();

    // "Level_" and the shown level number: the name analytics knows the level by.
    static std::string progressionName();

private:
    static constexpr const char* PICKUP = "Pickup";
    static constexpr const char* kGameScene = "Game";

    void writeFirstRunDefaults();
    void showSavedLevel();
    bool isLevelIndex(std::int32_t index) const;
    std::int32_t replacementLevel() const;
    void showSoundSetting();
    void showVibrationSetting();
    void setPickupVolume(float decibels);
    void RestartAuto(float value);
};

}  // namespace dw
