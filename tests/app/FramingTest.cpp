#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/lib/Commands.h"
#include "app/lib/GameSession.h"
#include "app/lib/HeadlessRunner.h"
#include "app/lib/TextFile.h"
#include "level/FrameLevel.h"
#include "platform/gpu/MeshRegistry.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/UiElement.h"
#include "support/AppTestSupport.h"

namespace dw {
namespace {

using test_support::runWith;
using test_support::TempDataDir;

const std::filesystem::path kData = DRIFTWALK_SOURCE_DIR "/data";
constexpr float kFrameDt = 0.02f;
// The tag table of the game: what a player must see to play a level.
const char* const kMustBeSeen[] = {
    "Player",        "Player2",       "Player3",       "Player4",
    "BuildPlayer1",  "BuildPlayer2",  "BuildPlayer3",  "BuildPlayer4",
    "Stickman1",     "Stickman2",     "Stickman3",     "Stickman4",
    "Player1_Enemy", "Player2_Enemy", "Player3_Enemy", "Player4_Enemy"};

bool mustBeSeen(const std::string& tag) {
    return std::find(std::begin(kMustBeSeen), std::end(kMustBeSeen), tag) != std::end(kMustBeSeen);
}

SceneObject found(Runtime& runtime, const std::string& path) {
    for (const SceneObject& object : runtime.scene().objects()) {
        if (object.path() == path) {
            return object;
        }
    }
    return {};
}

// One shipped level shown on a screen, a moment after the manager has shown it.
struct ShownLevel {
    TempDataDir scratch;
    GameSession session;
    int number;
    HeadlessRunner runner{session};

    ShownLevel(int level, Vec2 screen, float seconds)
        : scratch("framing-" + std::to_string(level)), session(options(level)), number(level) {
        session.runtime().setScreenSize(screen);
        session.start();
        runner.runFor(seconds, kFrameDt, false);
    }
    SessionOptions options(int level) const {
        SessionOptions options;
        options.dataDir = scratch.path();
        options.assetsDir = kData;
        options.level = level;
        return options;
    }
    Runtime& runtime() { return session.runtime(); }
    Camera& camera() { return *runtime().mainCamera(); }
    SceneObject level() {
        return found(runtime(), (number < 10 ? "Level0" : "Level") + std::to_string(number));
    }
    FrameLevel* framing() { return found(runtime(), "Manager").get<FrameLevel>(); }
};

std::unique_ptr<ShownLevel> show(int level, Vec2 screen, float seconds = 0.5f) {
    return std::make_unique<ShownLevel>(level, screen, seconds);
}

struct Screen {
    const char* name;
    Vec2 size;
};

// Measured through the main camera as the player sees it, not through the framing's own list:
// where each leader, house, waiting stickman and follower stands lies 4 % of the width inside
// every edge and below the top bar.
std::vector<std::string> outsideTheMargin(ShownLevel& shown, Vec2 screen) {
    const SceneObject bar = found(shown.runtime(), "Canvas/TopBar");
    const float top = bar.get<UiElement>()->screenRect().max.y;
    const float margin = 0.04f * screen.x;
    std::vector<std::string> outside;
    for (const SceneObject& child : shown.level().children()) {
        if (!mustBeSeen(child.tag())) {
            continue;
        }
        const Vec3 at = shown.camera().worldToScreen(child.position());
        const float tolerance = 0.05f;
        if (at.z <= 0.0f || at.x < margin - tolerance || at.x > screen.x - margin + tolerance ||
            at.y < top + margin - tolerance || at.y > screen.y - margin + tolerance) {
            outside.push_back(child.name());
        }
    }
    return outside;
}

// Every vertex that the level's leaders, houses, stickmen and followers draw, projected through
// the camera as the player sees it: the objects that put one off the screen or under the top
// bar, each with how many pixels its worst vertex lies past the edge. A house's eaves reach
// 0.65 to each side of its floor and its roof 1.43 up: framed as the unit box, the house at the
// right of levels 10 and 13 put its eaves 11 px past the right edge of a 9:20 phone.
std::vector<std::string> drawnPastTheEdge(ShownLevel& shown, Vec2 screen) {
    const float top = found(shown.runtime(), "Canvas/TopBar").get<UiElement>()->screenRect().max.y;
    const MeshRegistry& meshes = shown.session.content().meshes;
    std::vector<std::string> past;
    for (const SceneObject& child : shown.level().children()) {
        if (!mustBeSeen(child.tag())) {
            continue;
        }
        float worst = 0.0f;
        std::vector<SceneObject> open{child};
        while (!open.empty()) {
            const SceneObject at = open.back();
            open.pop_back();
            for (const SceneObject& below : at.children()) {
                open.push_back(below);
            }
            const MeshRenderer* renderer = at.get<MeshRenderer>();
            if (!renderer) {
                continue;
            }
            const Mat4 model = at.worldMatrix() * glm::scale(Mat4{1.0f}, renderer->size);
            for (const MeshVertex& vertex :
                 meshes.build(meshes.idOf(renderer->mesh), Detail::Full).vertices) {
                const Vec3 onScreen =
                    shown.camera().worldToScreen(Vec3{model * Vec4{vertex.position, 1.0f}});
                worst = std::max({worst, -onScreen.x, onScreen.x - screen.x, top - onScreen.y,
                                  onScreen.y - screen.y});
            }
        }
        if (worst > 0.01f) {
            past.push_back(child.name() + " by " + std::to_string(worst) + " px");
        }
    }
    return past;
}

TEST(Framing, EveryShippedLevelKeepsEveryObjectInsideTheMarginAndWholeOnTallAndWideScreens) {
    const Screen screens[] = {{.name = "9:20", .size = {720.0f, 1600.0f}},
                              {.name = "9:21", .size = {1080.0f, 2520.0f}},
                              {.name = "3:4", .size = {768.0f, 1024.0f}},
                              {.name = "landscape", .size = {1024.0f, 768.0f}}};
    for (const Screen& screen : screens) {
        for (int level = 1; level <= 17; ++level) {
            const auto shown = show(level, screen.size);
            ASSERT_TRUE(shown->level().active()) << level;
            const std::vector<std::string> outside = outsideTheMargin(*shown, screen.size);
            EXPECT_TRUE(outside.empty())
                << "level " << level << " at " << screen.name << " cuts " << outside.size()
                << ", the first " << (outside.empty() ? "" : outside.front());
            const FrameLevel* framing = shown->framing();
            EXPECT_TRUE(framing && framing->cut().empty())
                << "level " << level << " at " << screen.name << ": "
                << (framing ? "a figure is cut: " + framing->cut().front() : "no framing");
            const std::vector<std::string> past = drawnPastTheEdge(*shown, screen.size);
            EXPECT_TRUE(past.empty()) << "level " << level << " at " << screen.name << " draws "
                                      << past.front() << " past the edge";
        }
    }
}

TEST(Framing, ANineBySixteenScreenKeepsTheAuthoredCameraToTheBit) {
    // The scene file's own set-up, before any level is shown.
    const auto loaded = show(1, {540.0f, 960.0f}, 0.1f);
    const Vec3 position = loaded->camera().object().position();
    const Quat rotation = loaded->camera().object().rotation();
    ASSERT_EQ(position, (Vec3{0.0f, 17.5f, -10.5f}));
    for (const Vec2 screen : {Vec2{540.0f, 960.0f}, Vec2{1080.0f, 1920.0f}}) {
        for (int level = 1; level <= 17; ++level) {
            const auto shown = show(level, screen);
            EXPECT_EQ(shown->camera().object().position(), position) << level;
            EXPECT_EQ(shown->camera().object().rotation(), rotation) << level;
            EXPECT_EQ(shown->camera().fieldOfView, 52.0f);
        }
    }
}

// A window made taller in play (a phone turned, a desktop window dragged) frames the level
// again from where its objects were laid out, not from where they have walked to.
TEST(Framing, AScreenThatChangesSizeInPlayIsFramedAgainFromTheLevelsLayout) {
    const auto shown = show(17, {540.0f, 960.0f});
    FrameLevel* framing = shown->framing();
    ASSERT_NE(framing, nullptr);
    EXPECT_EQ(framing->back(), 0.0f);
    found(shown->runtime(), "Level17/Player1").setPosition({30.0f, 0.15f, 0.0f});
    shown->runtime().setScreenSize({720.0f, 1600.0f});
    shown->runner.runFor(kFrameDt, kFrameDt, false);
    EXPECT_EQ(framing->framedScreen(), (Vec2{720.0f, 1600.0f}));
    EXPECT_GT(framing->back(), 0.0f);
    EXPECT_LT(framing->back(), 5.0f) << "not chasing the leader that walked off";
    EXPECT_TRUE(framing->cut().empty());
    shown->runtime().setScreenSize({540.0f, 960.0f});
    shown->runner.runFor(kFrameDt, kFrameDt, false);
    EXPECT_EQ(shown->camera().object().position(), (Vec3{0.0f, 17.5f, -10.5f}))
        << "back on the authored set-up to the bit";
}

// The leftmost leader of level 17 stands near the edge of a 9:20 screen: its trail drawn along
// the edge lays its dots and leads the hand marker exactly where the finger is over the ground.
TEST(Framing, ATrailDrawnAlongTheEdgeOfATallScreenFollowsTheFingerOverTheGround) {
    const Vec2 screen{720.0f, 1600.0f};
    const auto shown = show(17, screen, 1.0f);
    Camera& camera = shown->camera();
    const Vec3 edge{-4.6f, 0.0f, -3.0f};
    const Vec3 onScreen = camera.worldToScreen(edge);
    ASSERT_LT(onScreen.x, 0.06f * screen.x) << "the point lies close to the left edge";
    ASSERT_GT(onScreen.x, 0.0f);
    const std::optional<SceneRayHit> hit =
        shown->runtime().rayCastFromScreen(Vec2{onScreen.x, onScreen.y});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.tag(), "GameController");
    EXPECT_NEAR(hit->point.x, edge.x, 1e-3f);
    EXPECT_NEAR(hit->point.z, edge.z, 1e-3f);

    ScriptedInput script = ScriptedInput::parse(R"({"frame_dt": 0.02, "steps": [
        {"press": "Player1"}, {"drag": [[-3.6, -5.5], [-4.6, -4.2], [-4.6, -3.0]], "speed": 4},
        {"wait": 0.1}]})");
    shown->runner.play(script);
    // Dots are laid a step apart, so the marker stands on the last dot, on the finger's way.
    const SceneObject hand = found(shown->runtime(), "Level17/Hand");
    ASSERT_TRUE(hand.alive());
    EXPECT_NEAR(hand.position().x, edge.x, 1e-3f) << "on the stretch along the edge";
    EXPECT_GT(hand.position().z, -4.2f);
    EXPECT_LE(hand.position().z, edge.z + 1e-3f);
}

// A shipped level under a new name, with a waiting stickman set far out to the side.
std::string sprawlingLevel() {
    std::string text = readTextFile((kData / "levels/Level01.json").string());
    for (std::size_t at = text.find("Level01"); at != std::string::npos;
         at = text.find("Level01", at)) {
        text.replace(at, 7, "Sprawls");
    }
    nlohmann::json level = nlohmann::json::parse(text);
    level["objects"][0]["children"].push_back(
        {{"template", "Stickman1"},
         {"name", "Stickman1_0"},
         {"position", {16, 0.15, 0}},
         {"components", {{"Stickman", {{"levelStart", "Sprawls/Board"}}}}}});
    return level.dump(1);
}

void writeAssets(const TempDataDir& scratch) {
    nlohmann::json scene =
        nlohmann::json::parse(readTextFile((kData / "scenes/Game.json").string()));
    scratch.write("assets/levels/Sprawls.json", sprawlingLevel());
    scene["levels"] = {"levels/Sprawls.json"};
    for (auto& object : scene["objects"]) {
        if (object["name"] == "Manager") {
            auto& manager = object["components"]["ManagerLevels"];
            manager["levels"] = {"Sprawls", "Sprawls"};
            manager["lastLevel"] = 1;
            manager["nextCircleLevel"] = 1;
        }
    }
    scratch.write("assets/scenes/Game.json", scene.dump(1));
}

TEST(Framing, CheckOnAScreenNamesTheObjectsOutsideTheViewAndFails) {
    TempDataDir scratch("framing-check");
    writeAssets(scratch);
    const std::string assets = (scratch.path() / "assets").string();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int plain = runWith({"driftwalk", "--assets", assets, "check"}, runCommandLine);
    const std::string plainOut = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(plain, 0) << "the level itself is sound:\n" << plainOut;

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = runWith(
        {"driftwalk", "--assets", assets, "check", "--screen", "540x960", "--screen", "720x1600"},
        runCommandLine);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find("  Sprawls: at 540x960 Stickman1_0 lies outside the view"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("  Sprawls: at 720x1600 Stickman1_0 lies outside the view"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("Player1 lies outside"), std::string::npos) << out;
    EXPECT_NE(error.find("check failed for entry 0 Sprawls"), std::string::npos) << error;
}

TEST(Framing, ABadScreenSizeIsRefusedWithTheShapeItExpects) {
    for (const char* size : {"720", "720x", "0x0", "99x500", "720x1600x3", "720x9000"}) {
        testing::internal::CaptureStderr();
        const int code =
            runWith({"driftwalk", "check", "--level", "1", "--screen", size}, runCommandLine);
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1) << size;
        EXPECT_NE(error.find("expected WxH"), std::string::npos) << size << ": " << error;
    }
}

TEST(Framing, EachRunReportLevelTellsTheScreenAndWhatItsViewCuts) {
    TempDataDir scratch("framing-run");
    const char* script = R"({"frame_dt": 0.02, "steps": [{"wait": 1}]})";
    struct Case {
        std::vector<std::string> extra;
        int width;
        int height;
    };
    const Case cases[] = {
        {.extra = {"--level", "17"}, .width = 540, .height = 960},
        {.extra = {"--level", "17", "--screen", "720x1600"}, .width = 720, .height = 1600},
        {.extra = {"--level", "9", "--screen", "1024x768"}, .width = 1024, .height = 768},
    };
    for (const Case& row : cases) {
        std::filesystem::remove_all(scratch.path() / "data");
        const nlohmann::json report = test_support::runReport(
            scratch, (scratch.path() / "data").string(), script, runCommandLine, row.extra);
        ASSERT_EQ(report["levels"].size(), 1u);
        EXPECT_EQ(report["levels"][0]["view"],
                  nlohmann::json::parse("{\"screen\": [" + std::to_string(row.width) + ", " +
                                        std::to_string(row.height) + "], \"cut\": []}"));
    }
}

}  // namespace
}  // namespace dw
