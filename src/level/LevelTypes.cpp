/*
 * Binds the level behaviours' public members to the string names that scene files use, and the
 * manager's button methods to handler names. registerLevelTypes is the single entry point; the
 * helpers above it are private to this unit and only split up the two long lists. LevelStart's
 * entry is built in three steps on one builder, the other types each in one chain. No game logic
 * runs here, but the strings must stay in step with the scene files, so renaming a member need
 * not, and should not lightly, change its string.
 */
#include "level/LevelTypes.h"

#include "level/DeleteAll.h"
#include "level/FrameLevel.h"
#include "level/LevelHint.h"
#include "level/LevelStart.h"
#include "level/ManagerLevels.h"
#include "level/NoticeLine.h"
#include "level/PlayerPrefsManager.h"
#include "platform/scene/TypeRegistry.h"

namespace dw {

namespace {

using L = LevelStart;

// Takes the builder by reference so that its fields join the same LevelStart entry the next two
// helpers extend. The blockControl numbers are 0 while a slot is free and 1 while its leader is
// being drawn.
void addLevelStartSlots(TypeBuilder<LevelStart>& board) {
    board.field("allPlayers", &L::allPlayers)
        .field("checkPlayers", &L::checkPlayers)
        .field("player1", &L::player1)
        .field("player2", &L::player2)
        .field("player3", &L::player3)
        .field("player4", &L::player4)
        .field("blockControl1", &L::blockControl1)
        .field("blockControl2", &L::blockControl2)
        .field("blockControl3", &L::blockControl3)
        .field("blockControl4", &L::blockControl4)
        .field("player1Obj", &L::player1Obj)
        .field("player2Obj", &L::player2Obj)
        .field("player3Obj", &L::player3Obj)
        .field("player4Obj", &L::player4Obj);
}

// The same four bindings repeat for each house. Members such as finish2Count and finish3Count
// share one type, so pairing a string with the wrong house's member still compiles; check the
// digits when editing.
void addLevelStartHouses(TypeBuilder<LevelStart>& board) {
    board.field("finish1", &L::finish1)
        .field("finish1Count", &L::finish1Count)
        .field("finish1Needs", &L::finish1Needs)
        .field("textHouse1", &L::textHouse1)
        .field("finish2", &L::finish2)
        .field("finish2Count", &L::finish2Count)
        .field("finish2Needs", &L::finish2Needs)
        .field("textHouse2", &L::textHouse2)
        .field("finish3", &L::finish3)
        .field("finish3Count", &L::finish3Count)
        .field("finish3Needs", &L::finish3Needs)
        .field("textHouse3", &L::textHouse3)
        .field("finish4", &L::finish4)
        .field("finish4Count", &L::finish4Count)
        .field("finish4Needs", &L::finish4Needs)
        .field("textHouse4", &L::textHouse4);
}

// block2 is a plain number here: 0 for no outcome, 1 or 10 for the one under way.
void addLevelStartOutcome(TypeBuilder<LevelStart>& board) {
    board.field("win", &L::win)
        .field("lose", &L::lose)
        .field("destroy", &L::destroy)
        .field("manager", &L::manager)
        .field("textWin", &L::textWin)
        .field("textLose", &L::textLose)
        .field("block2", &L::block2)
        .field("tutorial", &L::tutorial)
        .field("tutorialWindow", &L::tutorialWindow)
        .field("textLevel", &L::textLevel)
        .field("finger", &L::finger)
        .field("tutorialLabel", &L::tutorialLabel)
        .field("notice", &L::notice);
}

void addManagerLevels(TypeRegistry& types) {
    using M = ManagerLevels;
    // The order of levels matters, because the saved level is an index into it and the daily scene
    // shows its first entry. lastLevel and nextCircleLevel are indices too: with 9 and 2, winning
    // level 8 leads to 9, and winning 9 leads back to 2.
    types.add<M>("ManagerLevels")
        .field("levels", &M::levels)
        .field("textLevel", &M::textLevel)
        .field("lastLevel", &M::lastLevel)
        .field("nextCircleLevel", &M::nextCircleLevel)
        .field("target", &M::target)
        .field("pauseWindow", &M::pauseWindow)
        .field("winWindow", &M::winWindow)
        .field("loseWindow", &M::loseWindow)
        .field("buttonSoundOn", &M::buttonSoundOn)
        .field("buttonSoundOff", &M::buttonSoundOff)
        .field("buttonVibroOn", &M::buttonVibroOn)
        .field("buttonVibroOff", &M::buttonVibroOff)
        .field("canvas", &M::canvas)
        .field("masterMixer", &M::masterMixer)
        .field("buttonMusicOn", &M::buttonMusicOn)
        .field("buttonMusicOff", &M::buttonMusicOff)
        .field("textLoseReason", &M::textLoseReason)
        .field("crashedText", &M::crashedText)
        .field("shortText", &M::shortText)
        .field("buttonReduceMotionOn", &M::buttonReduceMotionOn)
        .field("buttonReduceMotionOff", &M::buttonReduceMotionOff)
        .field("daily", &M::daily)
        .field("buttonDaily", &M::buttonDaily)
        .field("buttonPauseDaily", &M::buttonPauseDaily)
        .field("textDaily", &M::textDaily)
        .field("textPauseDaily", &M::textPauseDaily)
        .field("dailyText", &M::dailyText)
        .field("makingDailyText", &M::makingDailyText)
        .handler("PauseOn", &M::PauseOn)
        .handler("PauseOff", &M::PauseOff)
        .handler("SoundOn", &M::SoundOn)
        .handler("SoundOff", &M::SoundOff)
        .handler("VibroOn", &M::VibroOn)
        .handler("VibroOff", &M::VibroOff)
        .handler("MusicOn", &M::MusicOn)
        .handler("MusicOff", &M::MusicOff)
        .handler("ReduceMotionOn", &M::ReduceMotionOn)
        .handler("ReduceMotionOff", &M::ReduceMotionOff)
        .handler("RestartLevel", &M::RestartLevel)
        .handler("Daily", &M::Daily);
}

}  // namespace

void registerLevelTypes(TypeRegistry& types) {
    // Held in a named variable because the helpers take a non-const reference, which a temporary
    // cannot bind to.
    TypeBuilder<LevelStart> board = types.add<LevelStart>("LevelStart");
    addLevelStartSlots(board);
    addLevelStartHouses(board);
    addLevelStartOutcome(board);
    addManagerLevels(types);
    // Only the object to switch on is bound. The progress and settings are static values that
    // start() loads from the store, so they are no scene fields.
    types.add<PlayerPrefsManager>("PlayerPrefsManager")
        .field("manager", &PlayerPrefsManager::manager);
    types.add<DeleteAll>("DeleteAll");
    types.add<LevelHint>("LevelHint")
        .field("text", &LevelHint::text)
        .field("seconds", &LevelHint::seconds)
        .field("panel", &LevelHint::panel)
        .field("label", &LevelHint::label)
        .field("margin", &LevelHint::margin);
    types.add<FrameLevel>("FrameLevel")
        .field("topBar", &FrameLevel::topBar)
        .field("margin", &FrameLevel::margin)
        .field("figureMargin", &FrameLevel::figureMargin)
        .field("farthestBack", &FrameLevel::farthestBack)
        .field("closerOnWider", &FrameLevel::closerOnWider);
    // The elapsed time and current text are private running state and stay unbound.
    types.add<NoticeLine>("NoticeLine")
        .field("seconds", &NoticeLine::seconds)
        .field("label", &NoticeLine::label);
}

}  // namespace dw
