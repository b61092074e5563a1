/*
 * Checks that shipped levels can be read on phone screens, by measuring the layout instead of
 * comparing pictures. LevelOnScreen starts a session on one level at a given screen size and runs
 * frames until the level is shown. The tests then compare rectangles in screen pixels: house
 * counters against their text and one another, and the idea hint against leaders, houses and
 * counters, whose meshes drawnBox projects through the camera. Another test compares the waiting
 * stickmen's facing with the direction to the camera.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/lib/GameSession.h"
#include "app/lib/LevelProbe.h"
#include "level/LevelHint.h"
#include "level/LevelStart.h"
#include "level/SlotTable.h"
#include "platform/gpu/SceneView.h"
#include "platform/gpu/TextRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiElement.h"
#include "support/AppTestSupport.h"

namespace dw {
namespace {

using test_support::TempDataDir;

constexpr float kFrameDt = 0.02f;

struct ScreenCase {
    const char* name;
    Vec2 screen;
};

// One shipped level on a screen of a given size, laid out and measured with the fonts it is
// drawn with, as a window draws it.
class LevelOnScreen {
public:
    // The screen size and the text measure are set before start(), so the frames that follow lay
    // the level out with them. The scratch folder's name carries level and width, such as
    // readable-11-540.
    LevelOnScreen(int level, Vec2 screen)
        : scratch_("readable-" + std::to_string(level) + "-" + std::to_string(int(screen.x))),
          session_(SessionOptions{scratch_.path(), defaultAssetsDir(), level, "Game"}),
          view_(session_.runtime(), session_.content().meshes) {
        session_.runtime().setScreenSize(screen);
        view_.setTextMeasure([this](const std::string& text, float pixelHeight, bool bold) {
            return measure(text, pixelHeight, bold);
        });
        session_.start();
        // The level shows once the manager has started.
        frames(30);
    }

    // pixelHeight is in screen pixels, so callers multiply a label's fontSize by its element's
    // scale first.
    Vec2 measure(const std::string& text, float pixelHeight, bool bold) {
        UiText line;
        line.text = text;
        line.pixelHeight = pixelHeight;
        line.bold = bold;
        return fonts_.measure(line);
    }

    // Each step is also described through view_, which holds the text measure; the described frame
    // is then dropped, as only the layout matters here. 30 frames are 0.6 s of game time.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            session_.runtime().frame(kFrameDt);
            RenderFrame frame;
            view_.describe(frame);
        }
    }

    LevelStart& board() {
        LevelStart* shown = LevelProbe(session_.runtime()).board();
        EXPECT_NE(shown, nullptr);
        return *shown;
    }

    // The house labels of the level's slots, in slot order.
    std::vector<const Label*> houseLabels() {
        std::vector<const Label*> labels;
        LevelStart& level = board();
        for (std::int32_t i = 0; i < level.allPlayers; ++i) {
            // A slot table entry holds pointers to members of LevelStart, so one loop can reach
            // the fields of each slot. Only the first allPlayers entries are in use on a level.
            labels.push_back((level.*slotTables()[static_cast<size_t>(i)].houseLabel).get());
        }
        return labels;
    }

    Runtime& runtime() { return session_.runtime(); }
    SceneObject level() { return LevelProbe(session_.runtime()).shownLevelObject(); }

private:
    // The order of these members matters: session_ is built from scratch_'s path and view_ from
    // session_'s runtime and meshes, and they are destroyed in reverse.
    TempDataDir scratch_;
    GameSession session_;
    SceneView view_;
    TextRenderer fonts_;
};

// The comparisons are strict, so rectangles that only share an edge do not overlap: x ranges 0 to
// 10 and 10 to 20 give false.
bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string describe(const ScreenRect& r) {
    return "[" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + "]-[" +
           std::to_string(r.max.x) + ", " + std::to_string(r.max.y) + "]";
}

// Level 11 puts four houses side by side; once all are full the four "FULL"s ran together.
class HouseCounters : public testing::TestWithParam<ScreenCase> {};

TEST_P(HouseCounters, HoldTheirWidestTextAndNeverOverlapOneAnother) {
    LevelOnScreen shown(11, GetParam().screen);
    LevelStart& board = shown.board();
    ASSERT_EQ(board.allPlayers, 4);
    // Empty comes first because filling the houses is not undone within the test.
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "every house full" : "every house empty");
        if (full) {
            for (const SlotTable& slot : slotTables()) {
                // Raising the count to what the house needs is what should turn its label to FULL.
                board.*slot.finishCount = board.*slot.finishNeeds;
            }
            // Past the counters' pop.
            shown.frames(30);
        }
        std::vector<ScreenRect> pills;
        for (const Label* label : shown.houseLabels()) {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text == "FULL", full) << label->text;
            const UiElement* element = label->object().get<UiElement>();
            const ScreenRect pill = element->screenRect();
            const float k = element->scale();
            // FULL is measured in the empty pass too, so a pill must have room for it before it is
            // shown.
            for (const std::string& text : {label->text, std::string{"FULL"}}) {
                const Vec2 size = shown.measure(text, label->fontSize * k, label->bold);
                EXPECT_LE(size.x, pill.size().x) << text << " in " << describe(pill);
                EXPECT_LE(size.y, pill.size().y) << text << " in " << describe(pill);
            }
            pills.push_back(pill);
        }
        for (size_t i = 0; i < pills.size(); ++i) {
            // Starting j after i compares each pair once: four houses make six pairs.
            for (size_t j = i + 1; j < pills.size(); ++j) {
                EXPECT_FALSE(overlap(pills[i], pills[j]))
                    << "house " << i + 1 << " " << describe(pills[i]) << " and house " << j + 1
                    << " " << describe(pills[j]);
            }
            EXPECT_GE(pills[i].min.x, 0.0f);
            EXPECT_LE(pills[i].max.x, GetParam().screen.x);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HouseCounters,
                         testing::Values(ScreenCase{.name = "Phone540", .screen = {540, 960}},
                                         ScreenCase{.name = "Phone1080", .screen = {1080, 1920}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Searches depth first, the object itself before its children, and returns the first component
// found or null.
template <class T>
T* below(SceneObject object) {
    if (T* found = object.get<T>()) {
        return found;
    }
    for (const SceneObject& child : object.children()) {
        if (T* found = below<T>(child)) {
            return found;
        }
    }
    return nullptr;
}

// Where the camera draws an object's meshes: the corners of each mesh's box as its vertices
// reach (a house's roof, a figure standing on its origin).
ScreenRect drawnBox(SceneObject object, Camera& camera) {
    // The box starts inside out, so the first projected corner sets both ends. If no active mesh
    // is found it stays that way, and overlap() is false for it against an ordinary rectangle.
    ScreenRect box{Vec2{1e9f}, Vec2{-1e9f}};
    std::vector<SceneObject> open{object};
    while (!open.empty()) {
        SceneObject at = open.back();
        open.pop_back();
        // Children are queued before the mesh check, so those of an object without a mesh are
        // still measured.
        for (const SceneObject& child : at.children()) {
            open.push_back(child);
        }
        const MeshRenderer* mesh = at.get<MeshRenderer>();
        if (!mesh || !at.active()) {
            continue;
        }
        const Bounds bounds = mesh->bounds();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of corner choose max or min on x, y and z: corner 5, binary 101, is
            // max x, min y, max z.
            const Vec3 point{corner & 1 ? bounds.max.x : bounds.min.x,
                             corner & 2 ? bounds.max.y : bounds.min.y,
                             corner & 4 ? bounds.max.z : bounds.min.z};
            const Vec3 screen = camera.worldToScreen(point);
            box.min = glm::min(box.min, Vec2{screen});
            box.max = glm::max(box.max, Vec2{screen});
        }
    }
    return box;
}

// The shipped levels stand their waiting stickmen at any yaw; seen from the side a stickman
// was a sliver a few pixels wide at 540 x 960.
TEST(WaitingStickmen, ShowTheCameraTheirFrontInTheShippedLevels) {
    for (int level : {2, 5, 11}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        LevelOnScreen shown(level, {540, 960});
        Camera* camera = shown.runtime().mainCamera();
        ASSERT_NE(camera, nullptr);
        int seen = 0;
        std::vector<SceneObject> open{shown.level()};
        while (!open.empty()) {
            SceneObject at = open.back();
            open.pop_back();
            for (const SceneObject& child : at.children()) {
                open.push_back(child);
            }
            // rfind with position 0 can match only at the start, so this keeps tags that begin
            // with Stickman.
            if (at.tag().rfind("Stickman", 0) != 0 || !at.active()) {
                continue;
            }
            const SceneObject figure = shown.runtime().scene().find(at.path() + "/Figure");
            ASSERT_TRUE(figure.alive()) << at.path();
            Vec3 toCamera = camera->object().position() - figure.position();
            // The camera's height is dropped so that only the turn around the vertical axis
            // counts.
            toCamera.y = 0.0f;
            const float facing = glm::dot(glm::normalize(toCamera), figure.forward());
            // The dot product of two unit vectors is the cosine of the angle between them, so more
            // than cos 30, about 0.87, means turned less than 30 degrees away.
            EXPECT_GT(facing, std::cos(glm::radians(30.0f)))
                << at.path() << " shows the camera its side or back";
            ++seen;
        }
        // Without this, a level where no stickman matched would pass with nothing checked.
        EXPECT_GT(seen, 0);
    }
}

struct HintCase {
    int level;
    ScreenCase screen;
};

// On level 6 the hint covered the far house's counter, on level 2 it passed 8 px from one.
class IdeaHint : public testing::TestWithParam<HintCase> {};

TEST_P(IdeaHint, CoversNoLeaderHouseOrCounterAndKeepsClearOfThem) {
    const HintCase& c = GetParam();
    LevelOnScreen shown(c.level, c.screen.screen);
    const LevelHint* hint = below<LevelHint>(shown.level());
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->showing());
    const UiElement* panel = hint->panel.get<UiElement>();
    ASSERT_NE(panel, nullptr);
    // Distances are given in layout units and scaled to pixels: at a scale of 1.5, 12 units are 18
    // px.
    const float clearance = 12.0f * panel->scale();
    ScreenRect around = panel->screenRect();
    EXPECT_LE(around.max.y, c.screen.screen.y) << "on the screen";
    const Label* line = hint->label.get();
    ASSERT_NE(line, nullptr);
    const float textWidth =
        shown.measure(line->text, line->fontSize * panel->scale(), line->bold).x;
    EXPECT_GE(panel->screenRect().size().x - textWidth, 2.0f * 16.0f * panel->scale())
        << "the text has room to breathe inside its panel: " << line->text;
    // Grown only after the check against the screen edge, so the margin itself may reach past the
    // screen. Testing this larger box for overlap is what enforces the clearance.
    around.min -= Vec2{clearance};
    around.max += Vec2{clearance};

    Camera* camera = shown.runtime().mainCamera();
    ASSERT_NE(camera, nullptr);
    LevelStart& board = shown.board();
    for (std::int32_t i = 0; i < board.allPlayers; ++i) {
        const SlotTable& slot = slotTables()[static_cast<size_t>(i)];
        const RichLabel* counter = (board.*slot.houseLabel).get();
        ASSERT_NE(counter, nullptr);
        const UiElement* pill = counter->object().get<UiElement>();
        // The house is found through its counter, as the object the pill follows. Leader and house
        // are boxes projected from meshes, while the counter is already a screen rectangle.
        const struct {
            const char* what;
            ScreenRect rect;
        } kept[] = {{"leader", drawnBox(board.*slot.leaderObject, *camera)},
                    {"house", drawnBox(pill->follow, *camera)},
                    {"counter", pill->screenRect()}};
        for (const auto& k : kept) {
            EXPECT_FALSE(overlap(around, k.rect))
                << "slot " << i + 1 << " " << k.what << " " << describe(k.rect) << ", hint "
                << describe(panel->screenRect());
        }
    }
}

// Each of four levels is paired with both screens, which gives eight cases.
std::vector<HintCase> hintCases() {
    std::vector<HintCase> cases;
    for (int level : {2, 4, 6, 8}) {
        for (ScreenCase screen : {ScreenCase{.name = "540x960", .screen = {540, 960}},
                                  ScreenCase{.name = "720x1600", .screen = {720, 1600}}}) {
            cases.push_back({.level = level, .screen = screen});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(LevelsWithHints, IdeaHint, testing::ValuesIn(hintCases()),
                         [](const auto& info) {
                             // Builds names such as Level6At540x960; gtest needs them unique and
                             // made of letters, digits and underscores.
                             return "Level" + std::to_string(info.param.level) + "At" +
                                    std::string(info.param.screen.name);
                         });

}  // namespace
}  // namespace dw
