/*
 * Plays levels with random pointer input and stops at the first broken rule. play makes the Monkey
 * the runtime's input source, so poll supplies the pointer while frames run, and frame calls check
 * on the result of each one. poll works on one action at a time: chooseAction picks it together
 * with a number of frames, and framesLeft_ counts down to the next pick. The choices share one
 * generator, so a seed repeats a run only while the number and order of draws stay the same.
 * MonkeyProgress prints a Result now and then.
 */
#include "app/lib/Monkey.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "crowd/MouseNaviEnemy.h"
#include "level/LevelStart.h"
#include "platform/ui/Button.h"

namespace dw {

namespace {

// A level that has not ended after this much game time is started again.
constexpr float kLongestLevelSeconds = 20.0f;
// The loss window reloads the level by itself two seconds after it opens.
constexpr float kAfterOutcomeSeconds = 2.5f;

}  // namespace

Monkey::Monkey(GameSession& session, std::uint32_t seed)
    : session_(session),
      runtime_(session.runtime()),
      probe_(session.runtime()),
      targets_(session.runtime()),
      random_(seed) {}

// Walks the shown level with its own stack and tests each object's own active flag, not its
// parents'. With no level shown the count is 0.
int Monkey::shownFollowers() const {
    int shown = 0;
    std::vector<SceneObject> open;
    if (const SceneObject level = probe_.shownLevelObject(); level.alive()) {
        open.push_back(level);
    }
    while (!open.empty()) {
        const SceneObject object = open.back();
        open.pop_back();
        for (const SceneObject& child : object.children()) {
            open.push_back(child);
        }
        shown += object.activeSelf() && object.get<MouseNaviEnemy>() ? 1 : 0;
    }
    return shown;
}

// Followers that vanished since the last call are passed to the watch: 12 before and 9 now gives
// 3. A scene load between the calls makes the two counts unrelated, so it gives 0, and so does a
// rise. The counts are stored even when there is no board, to keep the next comparison right.
std::optional<std::string> Monkey::check() {
    const LevelStart* board = probe_.board();
    const int shown = shownFollowers();
    const bool sameLevel = runtime_.sceneLoads() == followersLoad_;
    const int gone = sameLevel ? std::max(0, shownBefore_ - shown) : 0;
    shownBefore_ = shown;
    followersLoad_ = runtime_.sceneLoads();
    return board ? watch_.observe(*board, runtime_.sceneLoads(), gone) : std::nullopt;
}

Vec2 Monkey::randomGround() {
    std::uniform_real_distribution<float> x(-6.0f, 6.0f);
    std::uniform_real_distribution<float> z(-9.0f, 9.0f);
    // Braces evaluate left to right, so x is drawn before z on every compiler and a seed keeps its
    // meaning.
    return {x(random_), z(random_)};
}

// Sets up a whole trail: press on the leader, drag to its house through a bent midpoint, then
// release. It returns false when the drawn slot has no usable leader or house, or the leader is
// not on screen; nothing is set up then, but the slot draw has been used.
bool Monkey::startTrail() {
    const SceneObject level = probe_.shownLevelObject();
    if (!level.alive()) {
        return false;
    }
    const std::string slot = std::to_string(std::uniform_int_distribution<int>(1, 4)(random_));
    const SceneObject leader = runtime_.scene().find(level.path() + "/Player" + slot);
    const SceneObject house = runtime_.scene().find(level.path() + "/House" + slot);
    if (!leader.alive() || !house.alive() || !leader.active()) {
        return false;
    }
    const auto at = targets_.objectOnScreen(leader.name());
    if (!at) {
        return false;
    }
    pressAt_ = *at;
    std::uniform_real_distribution<float> wobble(-3.0f, 3.0f);
    dragFrom_ = {leader.position().x, leader.position().z};
    dragTo_ = {house.position().x, house.position().z};
    // The midpoint is moved by up to 3 units on each axis, so trails bend differently each time.
    dragVia_ = (dragFrom_ + dragTo_) * 0.5f + Vec2{wobble(random_), wobble(random_)};
    action_ = Action::Drag;
    dragFrames_ = std::uniform_int_distribution<int>(40, 150)(random_);
    framesLeft_ = dragFrames_;
    releaseAfterDrag_ = true;
    return true;
}

void Monkey::chooseAction() {
    // A trail's release goes ahead of any random pick, so the trail is really finished and not
    // left hanging.
    if (releaseAfterDrag_) {
        releaseAfterDrag_ = false;
        action_ = Action::Release;
        framesLeft_ = 1;
        return;
    }
    const int pick = std::uniform_int_distribution<int>(0, 99)(random_);
    framesLeft_ = 1;
    // Without this, a leader press left over from earlier could open a free drag.
    pressAt_.reset();
    // Picks run from 0 to 99: below 45 a trail, to 49 a press, to 64 a free drag, to 74 a release,
    // to 96 a wait, and 97 to 99 a click. A trail that cannot start falls through and becomes a
    // press.
    if (pick < 45 && startTrail()) {
        return;
    }
    if (pick < 50) {
        action_ = Action::Press;
    } else if (pick < 65) {
        action_ = Action::Drag;
        dragFrom_ = randomGround();
        dragTo_ = randomGround();
        dragVia_ = (dragFrom_ + dragTo_) * 0.5f;
        dragFrames_ = std::uniform_int_distribution<int>(5, 120)(random_);
        framesLeft_ = dragFrames_;
    } else if (pick < 75) {
        action_ = Action::Release;
    } else if (pick < 97) {
        action_ = Action::Wait;
        framesLeft_ = std::uniform_int_distribution<int>(1, 60)(random_);
    } else {
        action_ = Action::Click;
    }
}

void Monkey::poll(InputState& state) {
    if (framesLeft_ <= 0) {
        chooseAction();
    }
    // Counted down before the action runs, so dragOn sees 0 on its last frame and ends exactly on
    // its target.
    --framesLeft_;
    switch (action_) {
        case Action::Wait:
            break;
        case Action::Press:
            pressALeader(state);
            break;
        case Action::Drag:
            dragOn(state);
            break;
        case Action::Release:
            if (state.pointerHeld) {
                state.releasePointer(state.pointerPosition);
            }
            break;
        case Action::Click:
            tapAShownButton(state);
            break;
    }
}

void Monkey::pressALeader(InputState& state) {
    const std::string leader =
        "Player" + std::to_string(std::uniform_int_distribution<int>(1, 4)(random_));
    if (const auto at = targets_.objectOnScreen(leader)) {
        state.pressPointer(*at);
    }
}

void Monkey::dragOn(InputState& state) {
    if (pressAt_) {
        // A trail starts with a press on its leader.
        state.pressPointer(*pressAt_);
        pressAt_.reset();
        return;
    }
    // For a trail of 40 frames the first goes to the press; the second has 38 left and gives 0.05,
    // and the last gives 1. Each half of the range covers one leg, so 0.25 is halfway to the
    // midpoint and 0.75 halfway from there to the end.
    const float along = 1.0f - static_cast<float>(framesLeft_) / dragFrames_;
    const Vec2 ground = along < 0.5f ? dragFrom_ + (dragVia_ - dragFrom_) * (along * 2.0f)
                                     : dragVia_ + (dragTo_ - dragVia_) * (along * 2.0f - 1.0f);
    // A ground point that is not on screen leaves the pointer as it is for this frame.
    if (const auto at = targets_.groundOnScreen(ground.x, ground.y)) {
        if (state.pointerHeld) {
            state.movePointer(*at);
        } else {
            state.pressPointer(*at);
        }
    }
}

void Monkey::tapAShownButton(InputState& state) {
    std::vector<std::string> shown;
    for (const SceneObject& object : runtime_.scene().objects()) {
        if (object.active() && object.get<Button>()) {
            shown.push_back(object.name());
        }
    }
    // Also keeps `shown.size() - 1` below from wrapping round when there is no button.
    if (shown.empty()) {
        return;
    }
    std::uniform_int_distribution<std::size_t> which(0, shown.size() - 1);
    if (const auto at = targets_.controlOnScreen(shown[which(random_)])) {
        // Pressed this frame and let go the next, as a tap is.
        state.pressPointer(*at);
        action_ = Action::Release;
        framesLeft_ = 1;
    }
}

// Returns false once a rule is broken. onFrame is called before that, so it sees the failing frame
// as well. The level in the message counts from 1, while result.levels holds only finished ones.
bool Monkey::frame(Result& result, float frameDt) {
    runtime_.frame(frameDt);
    ++result.frames;
    if (trace_) {
        trace_->record(result.frames, static_cast<double>(result.frames) * frameDt);
    }
    if (auto broken = check()) {
        result.broken = "level " + std::to_string(result.levels + 1) + " (" +
                        probe_.shownLevelObject().name() + "), frame " +
                        std::to_string(result.frames) + ": " + *broken;
    }
    if (onFrame) {
        onFrame(result);
    }
    return result.broken.empty();
}

// Plays until an outcome or the time limit, then keeps the random input going while the outcome
// window is open. With frames of 0.02 s that is up to 1000 frames and then up to 125. False means
// a rule broke, and the level is then not counted.
bool Monkey::playLevel(Result& result, float frameDt) {
    const auto longest = static_cast<std::int64_t>(kLongestLevelSeconds / frameDt);
    const auto after = static_cast<std::int64_t>(kAfterOutcomeSeconds / frameDt);
    std::int64_t played = 0;
    for (; played < longest && probe_.outcome() == "none"; ++played) {
        if (!frame(result, frameDt)) {
            return false;
        }
    }
    result.won += probe_.outcome() == "win" ? 1 : 0;
    result.lost += probe_.outcome() == "lose" ? 1 : 0;
    // A loss reloads by itself within this time, which turns the outcome back to "none" and skips
    // the forced reload below.
    for (std::int64_t i = 0; i < after && probe_.outcome() != "none"; ++i) {
        if (!frame(result, frameDt)) {
            return false;
        }
    }
    // A win, a level that never ended or a pause left open: the next button's way on.
    if (probe_.outcome() != "none" || played >= longest) {
        runtime_.setTimeScale(1.0f);
        runtime_.requestSceneLoad("Game");
        return frame(result, frameDt);
    }
    return true;
}

// The first report is due one full interval after the start, not at once. A terminal gets one line
// that is redrawn; other output gets a new line each time.
MonkeyProgress::MonkeyProgress(std::uint32_t seed, int levels, std::FILE* out,
                               std::chrono::milliseconds every)
    : seed_(seed),
      levels_(levels),
      out_(out),
      every_(every),
      terminal_(::isatty(::fileno(out)) == 1),
      next_(Clock::now() + every) {}

// The redrawn line has no line break of its own, so one is added if it was ever shown.
MonkeyProgress::~MonkeyProgress() {
    if (terminal_ && shown_) {
        std::fputs("\n", out_);
    }
}

void MonkeyProgress::operator()(const Monkey::Result& sofar) {
    // The clock is read once in a while: a frame takes microseconds.
    constexpr std::int64_t kCallsPerLook = 64;
    // The count is tested first, so 63 of 64 calls never reach the clock.
    if (++calls_ % kCallsPerLook != 0 || Clock::now() < next_) {
        return;
    }
    next_ = Clock::now() + every_;
    shown_ = true;
    show(sofar);
}

void MonkeyProgress::show(const Monkey::Result& sofar) {
    if (terminal_) {
        constexpr int kBar = 30;
        // With 7 of 20 levels done this is 7 * 30 / 20 = 10 marks and 20 blanks. The levels played
        // must not exceed levels_, or the count of blanks would wrap round.
        const auto filled = static_cast<std::size_t>(static_cast<long long>(sofar.levels) * kBar /
                                                     std::max(levels_, 1));
        std::fprintf(out_, "\rmonkey, seed %u: [%s%s] %d of %d levels, every rule held", seed_,
                     std::string(filled, '#').c_str(), std::string(kBar - filled, ' ').c_str(),
                     sofar.levels, levels_);
    } else {
        std::fprintf(out_,
                     "monkey, seed %u: %d of %d levels (%d won, %d lost), %lld frames, every "
                     "rule held so far\n",
                     seed_, sofar.levels, levels_, sofar.won, sofar.lost,
                     static_cast<long long>(sofar.frames));
    }
    // The terminal line ends without a line break, so buffered output might not appear until
    // later.
    std::fflush(out_);
}

Monkey::Result Monkey::play(int levels, float frameDt) {
    Result result;
    // Set before the session starts and taken back at the end, so the runtime does not keep a
    // pointer to this object after play returns.
    runtime_.setInputSource(this);
    session_.start();
    // A level counts only once playLevel has returned true, so after a broken rule result.levels
    // is the number finished before it.
    while (result.levels < levels && playLevel(result, frameDt)) {
        ++result.levels;
    }
    runtime_.setInputSource(nullptr);
    return result;
}

}  // namespace dw
