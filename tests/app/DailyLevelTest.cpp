#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>
#include <tuple>

#include "app/lib/Autoplay.h"
#include "app/lib/DailyLevel.h"
#include "app/lib/GameSession.h"
#include "app/lib/HeadlessRunner.h"
#include "level/PlayerPrefsManager.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/ui/UiElement.h"
#include "support/AppTestSupport.h"

namespace dw {
namespace {

using test_support::TempDataDir;
using Prefs = PlayerPrefsManager;

constexpr float kFrameDt = 0.02f;
constexpr std::int32_t kDay = 20270103;

std::vector<DrawnTrail> trailsOf(const nlohmann::ordered_json& levelFile) {
    std::vector<DrawnTrail> trails;
    for (const auto& each : levelFile.at("solution").at("trails")) {
        DrawnTrail trail{each.at("leader").get<std::string>(), {}};
        for (const auto& point : each.at("path")) {
            trail.path.emplace_back(point.at(0).get<float>(), point.at(1).get<float>());
        }
        trails.push_back(trail);
    }
    return trails;
}

// The day's level file, made once for the tests that need it.
const nlohmann::ordered_json& dayFile() {
    static const auto file = dailyLevelFile(kDay, defaultAssetsDir());
    if (!file) {
        throw std::runtime_error("no daily level for the test's day");
    }
    return *file;
}

TEST(DailyLevel, TheUtcDateIsTheSeed) {
    // 2027-01-03 23:59:59 UTC and a second later.
    EXPECT_EQ(dailyDateOf(1799020799), 20270103);
    EXPECT_EQ(dailyDateOf(1799020800), 20270104);
}

TEST(DailyLevel, TheSameDateGivesTheSameLevelByteForByteAndAnotherDateAnother) {
    const auto again = dailyLevelFile(kDay, defaultAssetsDir());
    const auto nextDay = dailyLevelFile(kDay + 1, defaultAssetsDir());
    ASSERT_TRUE(again && nextDay) << "the generator keeps a level for each day";
    EXPECT_EQ(dayFile().dump(1), again->dump(1));
    EXPECT_NE(dayFile().dump(1), nextDay->dump(1));
    EXPECT_EQ(dayFile().at("objects").at(0).at("name"), kDailyLevelName);
    EXPECT_FALSE(trailsOf(dayFile()).empty()) << "the solver's win comes with the level";
}

// A player on level 5 wins it, opens the day's level from the win window, wins that with its
// own solution drawn through the finger's input chain, and comes back to level 6.
// How far a window's card reaches below one of its rows, and below its title's top.
struct CardFoot {
    float belowRow = 0.0f;
    float aboveTitle = 0.0f;
};
CardFoot cardFoot(Scene& scene, const std::string& window, const std::string& row) {
    const ScreenRect card = scene.find(window + "/Box").get<UiElement>()->screenRect();
    return {card.max.y - scene.find(window + "/Box/" + row).get<UiElement>()->screenRect().max.y,
            scene.find(window + "/Box/Title").get<UiElement>()->screenRect().min.y - card.min.y};
}

TEST(DailyLevel, TheDailyButtonPlaysTheDayWinsOnlyTheDailyKeysAndComesBack) {
    TempDataDir scratch("daily");
    SessionOptions options;
    options.dataDir = scratch.path() / "data";
    options.assetsDir = defaultAssetsDir();
    options.level = 5;
    GameSession session(options);
    session.setDailyDate(kDay);
    HeadlessRunner runner(session);
    session.start();
    runner.runFor(0.4f, kFrameDt, false);
    {
        LevelProbe probe(session.runtime());
        const auto solution =
            Autoplay::script(session.sceneFile(), probe.shownLevelObject().name(), kFrameDt);
        ASSERT_TRUE(solution);
        ScriptedInput win = ScriptedInput::fromJson(*solution);
        runner.play(win);
        ASSERT_EQ(probe.outcome(), "win");
    }
    const std::int32_t level = session.store().get(Prefs::Level);
    const std::int32_t levelFake = session.store().get(Prefs::LevelFake);
    ASSERT_EQ(levelFake, 6);
    EXPECT_TRUE(session.runtime().scene().find("Canvas/WinWindow/Box/ButtonDaily").active())
        << "the win window offers the day's level";

    const CardFoot winFoot = cardFoot(session.runtime().scene(), "Canvas/WinWindow", "ButtonDaily");
    const CardFoot pauseFoot =
        cardFoot(session.runtime().scene(), "Canvas/PauseWindow", "ButtonDaily");

    ScriptedInput open =
        ScriptedInput::fromJson({{"frame_dt", kFrameDt}, {"steps", {{{"click", "ButtonDaily"}}}}});
    runner.play(open);
    runner.runFor(0.4f, kFrameDt, false);
    {
        // Without their DAILY rows the cards close up: the same foot under the row above, the
        // same head over the title.
        Scene& daily = session.runtime().scene();
        for (const auto& [window, row, foot] :
             {std::tuple{"Canvas/WinWindow", "ButtonNext", winFoot},
              std::tuple{"Canvas/PauseWindow", "ButtonResume", pauseFoot}}) {
            const CardFoot now = cardFoot(daily, window, row);
            EXPECT_NEAR(now.belowRow, foot.belowRow, 0.5f) << window;
            EXPECT_NEAR(now.aboveTitle, foot.aboveTitle, 0.5f) << window;
        }
        LevelProbe probe(session.runtime());
        ASSERT_EQ(probe.shownLevelObject().name(), kDailyLevelName);
        EXPECT_EQ(probe.labels()["Canvas/TopBar/LevelLabel"], "DAILY");
        EXPECT_EQ(session.store().get(Prefs::DailyDate), kDay);
        EXPECT_EQ(session.store().get(Prefs::DailyWon), 0);
        EXPECT_FALSE(
            session.runtime().scene().find("Canvas/WinWindow/Box/ButtonDaily").activeSelf())
            << "no daily from inside the daily";
        ScriptedInput draw =
            ScriptedInput::fromJson(Autoplay::script(trailsOf(dayFile()), kFrameDt));
        runner.play(draw);
        ASSERT_EQ(probe.outcome(), "win");
    }
    EXPECT_EQ(session.store().get(Prefs::DailyWon), kDay);
    EXPECT_EQ(session.store().get(Prefs::Level), level) << "the daily moves no level counter";
    EXPECT_EQ(session.store().get(Prefs::LevelFake), levelFake);

    ScriptedInput next =
        ScriptedInput::fromJson({{"frame_dt", kFrameDt}, {"steps", {{{"click", "ButtonNext"}}}}});
    runner.play(next);
    runner.runFor(0.4f, kFrameDt, false);
    LevelProbe probe(session.runtime());
    EXPECT_EQ(probe.shownLevel(), level);
    EXPECT_EQ(probe.labels()["Canvas/TopBar/LevelLabel"], "LEVEL 6");
}

// NEXT and DAILY lie in the win window's card, as far apart as the pause window's rows, on a
// phone's screen, a tall one and a landscape window.
TEST(DailyLevel, TheWinWindowsNextAndDailyLieInItsCardApartOnEveryScreen) {
    TempDataDir scratch("daily-layout");
    SessionOptions options;
    options.dataDir = scratch.path() / "data";
    options.assetsDir = defaultAssetsDir();
    GameSession session(options);
    session.start();
    Scene& scene = session.runtime().scene();
    const auto rectOf = [&](const std::string& path) {
        return scene.find(path).get<UiElement>()->screenRect();
    };
    for (const Vec2 screen : {Vec2{540, 960}, Vec2{720, 1600}, Vec2{1024, 768}}) {
        session.runtime().setScreenSize(screen);
        const ScreenRect card = rectOf("Canvas/WinWindow/Box");
        const ScreenRect next = rectOf("Canvas/WinWindow/Box/ButtonNext");
        const ScreenRect daily = rectOf("Canvas/WinWindow/Box/ButtonDaily");
        const float scale = scene.find("Canvas/WinWindow/Box").get<UiElement>()->scale();
        EXPECT_GE(card.min.y, 0.0f);
        EXPECT_LE(card.max.y, screen.y);
        for (const ScreenRect& button : {next, daily}) {
            EXPECT_TRUE(card.contains(button.min) && card.contains(button.max))
                << "in the card at " << screen.x << "x" << screen.y;
        }
        EXPECT_GE(daily.min.y - next.max.y, 12.0f * scale - 0.01f)
            << "DAILY clear of NEXT at " << screen.x << "x" << screen.y;
        EXPECT_GE(card.max.y - daily.max.y, 30.0f * scale - 0.01f) << "and of the card's edge";
    }
}

// The day's level as a window makes it, held on the maker's thread until the test lets it go:
// whatever the game does meanwhile, it does while the level is still being made.
class BackgroundDaily {
public:
    BackgroundDaily() : scratch_("daily-background") {
        SessionOptions options;
        options.dataDir = scratch_.path() / "data";
        options.assetsDir = defaultAssetsDir();
        options.level = 5;
        options.daily = DailyMaking::InBackground;
        session_ = std::make_unique<GameSession>(options);
        session_->setDailyDate(kDay);
        std::shared_future<void> gate = gate_.get_future().share();
        session_->setDailyLevelSource(
            [this, gate](std::int32_t date, const std::filesystem::path&) {
                startedOn_.set_value(std::this_thread::get_id());
                // A game thread that waited for the maker would stall here until the timeout,
                // and the checks made meanwhile would fail.
                gate.wait_for(std::chrono::seconds(30));
                EXPECT_EQ(date, kDay);
                return std::optional(dayFile());
            });
        runner_ = std::make_unique<HeadlessRunner>(*session_);
        session_->start();
        runner_->runFor(0.4f, kFrameDt, false);
    }
    ~BackgroundDaily() { release(); }

    GameSession& session() { return *session_; }
    HeadlessRunner& runner() { return *runner_; }
    void release() {
        if (!released_) {
            released_ = true;
            gate_.set_value();
        }
    }
    // The thread the level is made on, once the maker has begun; none if it never does.
    std::thread::id makerThread() {
        if (started_.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            return {};
        }
        return started_.get();
    }
    void click(const std::string& control) {
        ScriptedInput script =
            ScriptedInput::fromJson({{"frame_dt", kFrameDt}, {"steps", {{{"click", control}}}}});
        runner_->play(script);
    }
    std::string shownLevel() const {
        return LevelProbe(session_->runtime()).shownLevelObject().name();
    }
    std::string pauseDailyLabel() const {
        return LevelProbe(session_->runtime()).labels()["Canvas/PauseWindow/Box/ButtonDaily/Text"];
    }
    // Frames, a few milliseconds apart so the maker's thread gets its turn, until `done` or
    // about ten seconds; whether `done` came.
    template <class Done>
    bool framesUntil(Done done) {
        for (int frame = 0; frame < 2000 && !done(); ++frame) {
            runner_->runFor(kFrameDt, kFrameDt, false);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // The saved values besides the daily's own keys, by key.
    std::map<std::string, std::int32_t> progress() {
        std::map<std::string, std::int32_t> values;
        for (const char* key :
             {Prefs::Money, Prefs::Level, Prefs::LevelFake, Prefs::Block, Prefs::Music,
              Prefs::Sound, Prefs::Vibration, Prefs::ReduceMotion}) {
            values[key] = session_->store().get(key);
        }
        return values;
    }

private:
    TempDataDir scratch_;
    std::promise<void> gate_;
    bool released_ = false;
    std::promise<std::thread::id> startedOn_;
    std::future<std::thread::id> started_ = startedOn_.get_future();
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<HeadlessRunner> runner_;
};

// A player who has won nothing opens the day's level from the pause window. It is made off the
// game thread: the frames go on, the button says so, and the level opens once it is made.
TEST(DailyLevel, ThePauseWindowsDailyOpensTheDayOnceMadeWhileFramesGoOnAndProgressStays) {
    BackgroundDaily game;
    const auto before = game.progress();
    game.click("PauseButton");
    game.click("ButtonDaily");
    const int framesBefore = game.runner().framesRun();
    game.runner().runFor(1.0f, kFrameDt, false);
    EXPECT_GE(game.runner().framesRun() - framesBefore, 50) << "no frame waits for the maker";
    EXPECT_EQ(game.shownLevel(), "Level05");
    EXPECT_TRUE(game.session().runtime().scene().find("Canvas/PauseWindow").activeSelf());
    EXPECT_EQ(game.pauseDailyLabel(), "MAKING TODAY'S LEVEL");
    const std::thread::id maker = game.makerThread();
    EXPECT_NE(maker, std::thread::id()) << "pressing DAILY started the maker";
    EXPECT_NE(maker, std::this_thread::get_id());

    game.release();
    ASSERT_TRUE(game.framesUntil([&] { return game.shownLevel() == kDailyLevelName; }))
        << "the day's level opens by itself once made";
    LevelProbe probe(game.session().runtime());
    EXPECT_EQ(probe.labels()["Canvas/TopBar/LevelLabel"], "DAILY");
    EXPECT_FALSE(game.session().runtime().scene().find("Canvas/PauseWindow").activeSelf());
    EXPECT_EQ(game.session().runtime().timeScale(), 1.0f) << "the daily plays, not paused";
    EXPECT_EQ(game.progress(), before) << "the daily touches no progress key";
    EXPECT_EQ(game.session().store().get(Prefs::DailyDate), kDay);
    EXPECT_EQ(game.session().store().get(Prefs::DailyWon), 0);
}

// RESUME while the level is made takes the player back to the level for good: the day's
// level, made later, does not take it away; the next press opens it at once.
TEST(DailyLevel, ResumingWhileTheDayIsMadeKeepsTheLevelAndTheNextPressOpensItAtOnce) {
    BackgroundDaily game;
    game.click("PauseButton");
    game.click("ButtonDaily");
    game.click("ButtonResume");
    EXPECT_EQ(game.pauseDailyLabel(), "DAILY");
    game.release();
    ASSERT_TRUE(game.framesUntil([&] { return game.session().runtime().sceneReady("Daily"); }));
    game.runner().runFor(0.2f, kFrameDt, false);
    EXPECT_EQ(game.shownLevel(), "Level05");
    EXPECT_EQ(game.session().runtime().timeScale(), 1.0f);

    game.click("PauseButton");
    game.click("ButtonDaily");
    EXPECT_EQ(game.session().runtime().sceneName(), "Daily") << "loaded with the press";
    game.runner().runFor(0.4f, kFrameDt, false);
    EXPECT_EQ(game.shownLevel(), kDailyLevelName);
}

}  // namespace
}  // namespace dw
