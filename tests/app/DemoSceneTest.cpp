/*
 * Runs the Demo scene through the command line and in a window and checks what comes out. The
 * headless tests play a key script into a JSON report and compare the walker and camera in it with
 * distances and angles worked out by hand. The window tests play a number of frames, save a
 * picture and look for colours at given points; for the Demo scene some of those points come from
 * a second, separate session that projects named objects through its own camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/lib/Commands.h"
#include "app/lib/GameSession.h"
#include "app/lib/PlayCommand.h"
#include "platform/scene/Camera.h"
#include "support/AppTestSupport.h"
#include "support/Screenshot.h"

namespace dw {
namespace {

using test_support::runWith;
using test_support::Shot;
using test_support::TempDataDir;

Vec3 vec(const nlohmann::json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

TEST(DemoRun, WalkingGlidingAndTurningShowInTheReport) {
    TempDataDir scratch("demo-run");
    // W for two seconds, then C pressed and Q held for a second and a half.
    const std::string script = scratch.write("walk.json", R"({"frame_dt": 0.02, "steps": [
        {"wait": 0.5}, {"key_down": "W"}, {"wait": 2}, {"key_up": "W"},
        {"key_down": "C"}, {"key_up": "C"}, {"key_down": "Q"}, {"wait": 1.5}, {"key_up": "Q"},
        {"wait": 0.5}]})");
    const std::string reportFile = (scratch.path() / "report.json").string();
    // A failed run must stop the test here, since the lines below read the report that it was to
    // write.
    ASSERT_EQ(runWith({"driftwalk", "run", "--scene", "Demo", "--input", script, "--data-dir",
                       (scratch.path() / "data").string(), "--report", reportFile},
                      runCommandLine),
              0);
    std::ifstream in(reportFile);
    const auto report = nlohmann::json::parse(in);
    ASSERT_TRUE(report.contains("demo")) << report.dump(2);
    const auto& camera = report["demo"]["camera"];
    const auto& walker = report["demo"]["walker"];

    // The far camera looked along yaw 215, pitched 30 down: forward input walks at about
    // 1.73 along that heading on the ground.
    const Vec3 walked = vec(walker["position"]);
    // Yaw counts from +z towards +x, so the sine goes to x and the cosine to z: 215 degrees gives
    // about (-0.57, 0, -0.82).
    const Vec3 heading{std::sin(glm::radians(215.0f)), 0.0f, std::cos(glm::radians(215.0f))};
    EXPECT_NEAR(walked.y, 0.0f, 1e-4f);
    // Two unit vectors have a dot product of 1 only when they point the same way. The position
    // itself serves as the path walked, which takes the walker to start at the origin.
    EXPECT_NEAR(glm::dot(glm::normalize(walked), heading), 1.0f, 1e-4f);
    // Speed 2 times cos 30 (0.866) is 1.73 a second, and two seconds of it make 3.46. The
    // tolerance of 0.05 leaves room for one 0.02 s frame more or less, which is 0.035.
    EXPECT_NEAR(glm::length(walked), 2.0f * std::cos(glm::radians(30.0f)) * 2.0f, 0.05f);
    EXPECT_EQ(vec(walker["velocity"]), Vec3{0.0f});
    EXPECT_EQ(walker["params"], (nlohmann::json{{"Walk", false}, {"Run", false}, {"Jump", false}}));

    // Glided to the near set-up (pitch 22, 8 back and 0.5 up in the demo) and turned by Q.
    EXPECT_EQ(camera["near"], true);
    const Vec3 euler = vec(camera["euler"]);
    EXPECT_NEAR(euler.x, 22.0f, 0.01f);
    // Q turns by 50 degrees a second, so 1.5 s takes 215 to 290. One frame is worth 1 degree,
    // which the tolerance of 1.5 covers.
    EXPECT_NEAR(euler.y, 215.0f + 50.0f * 1.5f, 1.5f);
    // Taking away the walker's position and the 0.5 lift leaves the camera's arm alone, whose
    // length is 8 whatever the yaw.
    const Vec3 fromWalker = vec(camera["position"]) - walked - Vec3{0.0f, 0.5f, 0.0f};
    EXPECT_NEAR(glm::length(fromWalker), 8.0f, 1e-3f);
}

TEST(DemoRun, WhileWalkingTheReportShowsTheParametersAndTheVelocity) {
    TempDataDir scratch("demo-params");
    const std::string script = scratch.write("run.json", R"({"frame_dt": 0.02, "steps": [
        {"key_down": "D"}, {"key_down": "RightShift"}, {"wait": 0.5}]})");
    const std::string reportFile = (scratch.path() / "report.json").string();
    ASSERT_EQ(runWith({"driftwalk", "run", "--scene", "Demo", "--input", script, "--data-dir",
                       (scratch.path() / "data").string(), "--report", reportFile},
                      runCommandLine),
              0);
    std::ifstream in(reportFile);
    // The copy is needed: the parsed document is a temporary, and a reference into it would dangle
    // after this statement.
    const auto walker = nlohmann::json::parse(in)["demo"]["walker"];
    EXPECT_EQ(walker["params"], (nlohmann::json{{"Walk", true}, {"Run", true}, {"Jump", false}}));
    EXPECT_NEAR(glm::length(vec(walker["velocity"])), 4.0f, 1e-3f) << "running sideways";
}

TEST(DemoRun, TheGameReportHasNoDemoPart) {
    TempDataDir scratch("demo-none");
    const std::string reportFile = (scratch.path() / "report.json").string();
    ASSERT_EQ(runWith({"driftwalk", "run", "--input",
                       scratch.write("wait.json", R"({"steps": [{"wait": 0.1}]})"), "--data-dir",
                       (scratch.path() / "data").string(), "--report", reportFile},
                      runCommandLine),
              0);
    std::ifstream in(reportFile);
    EXPECT_FALSE(nlohmann::json::parse(in).contains("demo"));
}

TEST(DemoRunErrors, ABadSceneNameOrKeyEndsWithOneLine) {
    TempDataDir scratch("demo-bad");
    struct Case {
        std::vector<std::string> extra;
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {.extra = {"--scene", "../scenes/Game"},
         .script = R"({"steps": []})",
         .message = "no scene named \"../scenes/Game\": expected letters, digits and underscores"},
        {.extra = {"--scene", "Nowhere"},
         .script = R"({"steps": []})",
         .message = "cannot read \"scenes/Nowhere.json\""},
        {.extra = {"--scene", "Demo"},
         .script = R"({"steps": [{"key_down": "Shift"}]})",
         .message = "script.json: /steps/0/key_down: unknown key \"Shift\""},
        {.extra = {"--scene", "Demo", "--autoplay"},
         .script = R"({"steps": []})",
         .message = "--autoplay plays the levels of the scene Game only"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"driftwalk",  "run",
                                      "--input",    scratch.write("script.json", c.script),
                                      "--data-dir", (scratch.path() / "data").string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        testing::internal::CaptureStderr();
        const int code = runWith(args, runCommandLine);
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
        // One newline means that the error is a single line, with no usage text or second message
        // after it.
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    }
}

// Where the demo's camera rig shows a point above a named object once it has taken its place.
Vec2 demoOnScreen(const std::string& name, float above) {
    TempDataDir scratch("demo-projection");
    SessionOptions options{scratch.path(), defaultAssetsDir(), std::nullopt, "Demo"};
    GameSession session(options);
    session.start();
    // The rig moves the camera during a frame, so one has to run before anything is projected.
    session.runtime().frame(0.02f);
    const Vec3 world = session.runtime().scene().find(name).position() + Vec3{0.0f, above, 0.0f};
    const Vec3 screen = session.runtime().mainCamera()->worldToScreen(world);
    return {screen.x, screen.y};
}

// Channels run from 0 to 255. A dark colour passes only if blue beats red by more than 15: (30,
// 40, 60) does, while the grey (40, 40, 40) does not.
bool penguinBack(Vec3 c) {
    return c.x < 70 && c.y < 80 && c.z > c.x + 15 && c.z < 120;
}
bool iconYellow(Vec3 c) {
    return c.x > 200 && c.y > 150 && c.z < 90;
}
bool white(Vec3 c) {
    return c.x > 235 && c.y > 235 && c.z > 235;
}
bool darkPanel(Vec3 c) {
    return c.x < 90 && c.y < 100 && c.z > c.x && c.z < 140;
}

std::string playFrames(const TempDataDir& scratch, const std::string& scene, int frames,
                       bool showFps) {
    PlayOptions options;
    options.dataDir = (scratch.path() / "data").string();
    options.scene = scene;
    options.frames = frames;
    options.showFps = showFps;
    // The flag is part of the name, giving Game1.png and Game0.png, so two runs in one folder do
    // not overwrite each other's picture.
    options.screenshot = (scratch.path() / (scene + std::to_string(showFps) + ".png")).string();
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(playInWindow(options), 0);
    return options.screenshot;
}

TEST(DemoWindow, ShowsTheWalkerTheSpinningIconAndTheReadout) {
    TempDataDir scratch("demo-window");
    const Shot shot(playFrames(scratch, "Demo", 300, false));
    ASSERT_EQ(shot.width, 540);
    // The walker stands 1.3 tall; the icon hangs in the air behind it.
    const Vec2 walker = demoOnScreen("Walker", 0.7f);
    EXPECT_TRUE(shot.near(walker, 10, penguinBack)) << "the walker";
    EXPECT_TRUE(shot.near(walker, 16, white)) << "its white belly";
    EXPECT_TRUE(shot.near(demoOnScreen("Icon", 0.0f), 12, iconYellow)) << "the icon";
    // The readout's panel in the top left corner, with white writing on it.
    EXPECT_TRUE(shot.near({30, 22}, 4, darkPanel));
    EXPECT_TRUE(shot.near({110, 38}, 50, white)) << "FPS: and a number";
}

TEST(DemoWindow, TheGameShowsItsReadoutOnlyWhenAskedTo) {
    TempDataDir scratch("fps-window");
    // Top left, under the top bar: the readout's panel, or only snow.
    const Vec2 corner{30.0f, 110.0f};
    const Shot asked(playFrames(scratch, "Game", 30, true));
    EXPECT_TRUE(asked.near(corner, 4, darkPanel));
    EXPECT_TRUE(asked.near({100, 122}, 40, white));
    // The same corner is probed without the readout, which shows that the snow behind it does not
    // pass for the panel by itself.
    const Shot plain(playFrames(scratch, "Game", 30, false));
    EXPECT_FALSE(plain.near(corner, 4, darkPanel));
}

}  // namespace
}  // namespace dw
