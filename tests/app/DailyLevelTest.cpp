#include <gtest/gtest.h>

#include <stdexcept>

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

using test_support::ScratchDir;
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
TEST(DailyLevel, TheDailyButtonPlaysTheDayWinsOnlyTheDailyKeysAndComesBack) {
    ScratchDir scratch("daily");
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

    ScriptedInput open =
        ScriptedInput::fromJson({{"frame_dt", kFrameDt}, {"steps", {{{"click", "ButtonDaily"}}}}});
    runner.play(open);
    runner.runFor(0.4f, kFrameDt, false);
    {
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
    ScratchDir scratch("daily-layout");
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

}  // namespace
}  // namespace dw
