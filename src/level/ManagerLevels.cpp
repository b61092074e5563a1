#include "level/ManagerLevels.h"

#include <algorithm>
#include <cstdint>
#include <iostream>

#include "level/PlayerPrefsManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/scene/World.h"
#include "platform/ui/UiElement.h"

namespace dw {

using Prefs = PlayerPrefsManager;

namespace {

// A damaged store may hand back the largest 32-bit number: one more wraps round, as a 32-bit
// counter does, rather than overflowing.
std::int32_t oneMore(std::int32_t value) {
    // 2147483647 becomes 2147483648 as unsigned and comes back as -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1u);
}

}  // namespace

void ManagerLevels::onCreate() {
    world().setVSyncCount(0);
    world().setTargetFrameRate(target);
}

void ManagerLevels::start() {
    // The daily scene is only reached from a game already set up: it writes no defaults.
    if (Prefs::block == 0 && !daily) {
        writeFirstRunDefaults();
    }
    canvas.setActive(true);
    if (Label* label = textLevel.get()) {
        label->setText(daily ? std::string("DAILY") : "LEVEL " + std::to_string(Prefs::levelFake));
    }
    buttonDaily.setActive(dailyOffered());
    buttonPauseDaily.setActive(dailyOffered());
    if (!dailyOffered()) {
        closeUpWithout(buttonDaily);
        closeUpWithout(buttonPauseDaily);
    }
    setDailyAsked(false);
    if (daily) {
        if (!levels.empty()) {
            levels.front().setActive(true);
        }
    } else {
        showSavedLevel();
    }
    world().analytics().progression(ProgressionStatus::Start, shownName());
}

void ManagerLevels::writeFirstRunDefaults() {
    const Prefs::SaveTogether together;
    Prefs::level = 1;
    Prefs::UpdateLevel();
    Prefs::levelFake = 1;
    Prefs::UpdateLevelFake();
    Prefs::music = 1;
    Prefs::UpdateMusic();
    Prefs::sound = 1;
    Prefs::UpdateSound();
    Prefs::vibration = 1;
    Prefs::UpdateVibration();
    Prefs::block = 10;
    Prefs::UpdateBlock();
}

void ManagerLevels::showSavedLevel() {
    if (!isLevelIndex(Prefs::level)) {
        // A saved index outside the list (an older build with more levels, a damaged store)
        // would leave the player with no level at all: fall back to one that exists.
        const std::int32_t replacement = replacementLevel();
        std::cerr << "driftwalk: saved level " << Prefs::level << " is not one of the "
                  << levels.size() << " levels; ";
        if (!isLevelIndex(replacement)) {
            std::cerr << "there is no level to play\n";
            return;
        }
        std::cerr << "playing level " << replacement << " instead\n";
        // Kept in Prefs so that the next Win counts on from the level really played.
        Prefs::level = replacement;
        Prefs::UpdateLevel();
    }
    levels[static_cast<std::size_t>(Prefs::level)].setActive(true);
}

bool ManagerLevels::isLevelIndex(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < levels.size();
}

std::int32_t ManagerLevels::replacementLevel() const {
    // With 3 levels and nextCircleLevel 7, 7 is rejected and 1 is chosen; with a single level the
    // search ends at 0.
    for (std::int32_t candidate : {nextCircleLevel, 1, 0}) {
        if (isLevelIndex(candidate)) {
            return candidate;
        }
    }
    return -1;
}

void ManagerLevels::update() {
    showSoundSetting();
    showVibrationSetting();
    showMusicSetting();
    showMotionSetting();
    answerBackKey();
    if (dailyAsked_ && world().sceneReady(kDailyScene)) {
        openDaily();
    }
}

// Escape (Back on a phone) opens the pause window and closes it again, while a level is on.
void ManagerLevels::answerBackKey() {
    if (!world().input().keyDown(Key::Escape) || winWindow.activeSelf() ||
        loseWindow.activeSelf()) {
        return;
    }
    if (pauseWindow.activeSelf()) {
        PauseOff();
    } else {
        PauseOn();
    }
}

void ManagerLevels::showSoundSetting() {
    const bool on = Prefs::sound == 1;
    buttonSoundOn.setActive(on);
    buttonSoundOff.setActive(!on);
    setPickupVolume(on ? kSoundOnDecibels : kSoundOffDecibels);
}

void ManagerLevels::showVibrationSetting() {
    const bool on = Prefs::vibration == 1;
    buttonVibroOn.setActive(on);
    buttonVibroOff.setActive(!on);
}

// Music has its own switch: the saved "Music" setting, like sound any value but 1 is off.
void ManagerLevels::showMusicSetting() {
    const bool on = Prefs::music == 1;
    buttonMusicOn.setActive(on);
    buttonMusicOff.setActive(!on);
    setMusicVolume(on ? kSoundOnDecibels : kSoundOffDecibels);
}

void ManagerLevels::showMotionSetting() {
    const bool on = Prefs::reduceMotion == 1;
    buttonReduceMotionOn.setActive(on);
    buttonReduceMotionOff.setActive(!on);
}

void ManagerLevels::setPickupVolume(float decibels) {
    if (masterMixer) {
        masterMixer->setFloat(PICKUP, decibels);
    }
}

void ManagerLevels::setMusicVolume(float decibels) {
    if (masterMixer) {
        masterMixer->setFloat(kMusicParameter, decibels);
    }
}

std::string ManagerLevels::progressionName() {
    return "Level_" + std::to_string(Prefs::levelFake);
}

std::string ManagerLevels::shownName() const {
    return daily ? std::string("Daily") : progressionName();
}

void ManagerLevels::Win() {
    winWindow.setActive(true);
    loseWindow.setActive(false);
    pauseWindow.setActive(false);
    world().setTimeScale(1.0f);
    world().analytics().progression(ProgressionStatus::Complete, shownName());
    if (dailyOffered()) {
        // Made while the player looks at the window, it opens at once when asked for.
        world().prepareScene(kDailyScene);
    }
    if (daily) {
        // The day's level stands apart from the progress: its win moves no level counter.
        Prefs::SaveDailyWon();
        return;
    }
    // Both or neither: a level index saved without its number shows the wrong "LEVEL n".
    const Prefs::SaveTogether together;
    Prefs::level = Prefs::level == lastLevel ? nextCircleLevel : Prefs::level + 1;
    Prefs::UpdateLevel();
    Prefs::levelFake = oneMore(Prefs::levelFake);
    Prefs::UpdateLevelFake();
}

void ManagerLevels::Lose() {
    loseWindow.setActive(true);
    pauseWindow.setActive(false);
    world().setTimeScale(1.0f);
    world().analytics().progression(ProgressionStatus::Fail, shownName());
    RestartAuto(kRestartDelay);
}

// Sets the text before the window opens; a reason other than LeadersCrashed gets shortText.
void ManagerLevels::Lose(LossReason reason) {
    if (Label* label = textLoseReason.get()) {
        label->setText(reason == LossReason::LeadersCrashed ? crashedText : shortText);
    }
    Lose();
}

void ManagerLevels::RestartAuto(float value) {
    World& owner = world();
    // A lost daily is tried again; a lost level, as always, too.
    const char* scene = daily ? kDailyScene : kGameScene;
    owner.startDelayed(*this, value, [&owner, scene] { owner.requestSceneLoad(scene); });
}

void ManagerLevels::PauseOn() {
    pauseWindow.setActive(true);
    world().setTimeScale(0.0f);
    if (dailyOffered()) {
        world().prepareScene(kDailyScene);
    }
}

void ManagerLevels::PauseOff() {
    pauseWindow.setActive(false);
    world().setTimeScale(1.0f);
    // Back to the level: the day's level, made later, must not take it away.
    setDailyAsked(false);
}

void ManagerLevels::SoundOn() {
    Prefs::sound = 1;
    Prefs::UpdateSound();
    // Takes effect at once; the next update sets the same volume from Prefs.
    setPickupVolume(kSoundOnDecibels);
}

void ManagerLevels::SoundOff() {
    Prefs::sound = 0;
    Prefs::UpdateSound();
    setPickupVolume(kSoundOffDecibels);
}

void ManagerLevels::VibroOn() {
    Prefs::vibration = 1;
    Prefs::UpdateVibration();
}

void ManagerLevels::VibroOff() {
    Prefs::vibration = 0;
    Prefs::UpdateVibration();
}

void ManagerLevels::MusicOn() {
    Prefs::music = 1;
    Prefs::UpdateMusic();
    setMusicVolume(kSoundOnDecibels);
}

void ManagerLevels::MusicOff() {
    Prefs::music = 0;
    Prefs::UpdateMusic();
    setMusicVolume(kSoundOffDecibels);
}

void ManagerLevels::ReduceMotionOn() {
    Prefs::reduceMotion = 1;
    Prefs::UpdateReduceMotion();
}

void ManagerLevels::ReduceMotionOff() {
    Prefs::reduceMotion = 0;
    Prefs::UpdateReduceMotion();
}

void ManagerLevels::RestartLevel() {
    // Undoes the zero scale that PauseOn may have left.
    world().setTimeScale(1.0f);
    world().requestSceneLoad(kGameScene);
}

void ManagerLevels::Daily() {
    if (!world().hasScene(kDailyScene)) {
        return;  // no host to make it: the button is hidden, and a script's click does nothing
    }
    if (world().sceneReady(kDailyScene)) {
        openDaily();
    } else {
        setDailyAsked(true);
    }
}

bool ManagerLevels::dailyOffered() const {
    return !daily && world().hasScene(kDailyScene);
}

void ManagerLevels::closeUpWithout(SceneObject row) {
    UiElement* element = row.alive() ? row.get<UiElement>() : nullptr;
    UiElement* card = element != nullptr ? row.parent().get<UiElement>() : nullptr;
    if (card == nullptr) {
        return;
    }
    const auto bottomOf = [card](const UiElement& e) {
        return e.anchor.y * card->size.y + e.offset.y + (1.0f - e.pivot.y) * e.size.y;
    };
    // How far the row reaches below the lowest of the other rows.
    float above = 0.0f;
    for (const SceneObject& other : row.parent().children()) {
        const UiElement* e = other.get<UiElement>();
        if (!(other == row) && e != nullptr && !e->stretch) {
            above = std::max(above, bottomOf(*e));
        }
    }
    const float cut = bottomOf(*element) - above;
    if (cut <= 0.0f) {
        return;
    }
    // The other rows keep their distance from the card's top, which comes down by half the cut
    // as the card stays centred.
    for (const SceneObject& other : row.parent().children()) {
        if (UiElement* e = other.get<UiElement>()) {
            e->offset.y += e->anchor.y * cut;
        }
    }
    card->size.y -= cut;
}

void ManagerLevels::openDaily() {
    setDailyAsked(false);
    world().setTimeScale(1.0f);
    world().requestSceneLoad(kDailyScene);
}

void ManagerLevels::setDailyAsked(bool asked) {
    dailyAsked_ = asked;
    for (Label* label : {textDaily.get(), textPauseDaily.get()}) {
        if (label) {
            label->setText(asked ? makingDailyText : dailyText);
        }
    }
}

}  // namespace dw
