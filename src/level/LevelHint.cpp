/*
 * Shows a level's hint and finds the panel a place on the screen. `start()` fills the label,
 * remembers the authored top and places the panel; `update()` places it again each frame until the
 * time shown reaches `seconds`, then hides it. Each placement collects screen boxes through
 * `keepClear()` and tries tops from the authored one downward, taking the first that covers
 * nothing, or else the one that covers least.
 */
#include "level/LevelHint.h"

#include <algorithm>
#include <limits>

#include "level/LevelStart.h"
#include "level/SlotTable.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/World.h"

namespace dw {

namespace {

constexpr float kSlideStep = 4.0f;  // reference pixels between two places tried

// Searches depth first: the object itself comes before its children, and the first board found is
// returned.
const LevelStart* boardBelow(SceneObject object) {
    if (!object.alive()) {
        return nullptr;
    }
    if (const LevelStart* board = object.get<LevelStart>()) {
        return board;
    }
    for (const SceneObject& child : object.children()) {
        if (const LevelStart* board = boardBelow(child)) {
            return board;
        }
    }
    return nullptr;
}

void grow(ScreenRect& box, Vec2 point) {
    box.min = glm::min(box.min, point);
    box.max = glm::max(box.max, point);
}

// The screen box of every mesh drawn at the object and below it.
void addDrawn(SceneObject object, const Camera& camera, ScreenRect& box) {
    if (!object.active()) {
        return;
    }
    if (const MeshRenderer* mesh = object.get<MeshRenderer>()) {
        const Bounds bounds = mesh->bounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 point{corner & 1 ? bounds.max.x : bounds.min.x,
                             corner & 2 ? bounds.max.y : bounds.min.y,
                             corner & 4 ? bounds.max.z : bounds.min.z};
            const Vec3 screen = camera.worldToScreen(point);
            // A corner behind the camera has no usable screen position and must not stretch the
            // box.
            if (screen.z > 0.0f) {
                grow(box, {screen.x, screen.y});
            }
        }
    }
    for (const SceneObject& child : object.children()) {
        addDrawn(child, camera, box);
    }
}

void addObject(SceneObject object, const Camera& camera, std::vector<ScreenRect>& into) {
    // The box starts inside out, so the first point sets both corners. If no point is added, min
    // stays above max and the object gives no box.
    ScreenRect box{Vec2{std::numeric_limits<float>::max()},
                   Vec2{std::numeric_limits<float>::lowest()}};
    addDrawn(object, camera, box);
    if (box.min.x <= box.max.x) {
        into.push_back(box);
    }
}

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

void LevelHint::start() {
    if (text.empty()) {
        return;
    }
    if (Label* line = label.get()) {
        line->setText(text);
    }
    if (const UiElement* element = panel.get<UiElement>()) {
        // Kept because `place()` overwrites the offset: each search must start from the scene's
        // value, not from the last result.
        authoredTop_ = element->offset.y;
    }
    panel.setActive(true);
    showing_ = true;
    place();
}

void LevelHint::update() {
    if (!showing_) {
        return;
    }
    // Every frame: the camera may frame the level anew, and the counters move with it.
    place();
    shownFor_ += world().deltaTime();
    if (shownFor_ >= seconds) {
        panel.setActive(false);
        showing_ = false;
    }
}

std::vector<ScreenRect> LevelHint::keepClear() const {
    std::vector<ScreenRect> clear;
    const LevelStart* board = boardBelow(object().parent());
    Camera* camera = world().mainCamera();
    // `allPlayers` bounds the index into `slotTables()` below. A count out of range gives an empty
    // list, which leaves the panel at its authored top.
    if (!board || !camera || board->allPlayers < 1 ||
        board->allPlayers > static_cast<std::int32_t>(slotTables().size())) {
        return clear;
    }
    for (std::int32_t i = 0; i < board->allPlayers; ++i) {
        const SlotTable& slot = slotTables()[static_cast<std::size_t>(i)];
        if (SceneObject leader = board->*slot.leaderObject; leader.alive()) {
            addObject(leader, *camera, clear);
        }
        const RichLabel* counter = (board->*slot.houseLabel).get();
        const UiElement* pill = counter ? counter->object().get<UiElement>() : nullptr;
        if (pill && counter->object().active()) {
            clear.push_back(pill->screenRect());
            if (pill->follow.alive()) {
                addObject(pill->follow, *camera, clear);
            }
        }
    }
    return clear;
}

void LevelHint::place() {
    UiElement* element = panel.get<UiElement>();
    if (!element) {
        return;
    }
    const std::vector<ScreenRect> clear = keepClear();
    const float k = element->scale();
    // The lowest top that keeps the whole panel on the screen, in reference pixels: a screen 2400
    // high at scale 2 with a panel 200 high gives 1200 - 200 = 1000.
    const float bottom = world().screenSize().y / k - element->size.y;
    float best = authoredTop_;
    float leastCovered = std::numeric_limits<float>::max();
    for (float top = authoredTop_; top <= bottom; top += kSlideStep) {
        element->offset.y = top;
        ScreenRect around = element->screenRect();
        around.min -= Vec2{margin * k};
        around.max += Vec2{margin * k};
        float covered = 0.0f;
        for (const ScreenRect& kept : clear) {
            if (overlap(around, kept)) {
                // The shared area is in screen pixels; where two kept boxes overlap each other it
                // counts twice.
                const Vec2 shared = glm::min(around.max, kept.max) - glm::max(around.min, kept.min);
                covered += shared.x * shared.y;
            }
        }
        if (covered < leastCovered) {
            leastCovered = covered;
            best = top;
        }
        if (covered == 0.0f) {
            break;
        }
    }
    // The loop leaves the last top it tried in the offset, which need not be the best one.
    element->offset.y = best;
}

}  // namespace dw
