#pragma once

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiElement.h"

namespace dw {

// A one-line hint that a level brings with its new idea (stickmen to collect, several leaders,
// trails that cross): shown on the level's first seconds, then put away. While it shows it
// keeps out of the way: the panel slides down from where the scene put it to the first place
// where, seen through the camera as it is now, it covers no leader, house or house counter of
// its level, `margin` reference pixels clear of them.
class LevelHint : public Behaviour {
public:
    std::string text;
    float seconds = 4.0f;
    SceneObject panel;  // shown with the hint, hidden after it
    Ref<Label> label;   // where the text goes
    float margin = 16.0f;

    void start() override;
    void update() override;
    bool showing() const { return showing_; }

    // Where on the screen the level's leaders, houses and house counters are drawn now.
    std::vector<ScreenRect> keepClear() const;

private:
    void place();

    float authoredTop_ = 0.0f;
    float shownFor_ = 0.0f;
    bool showing_ = false;
};

}  // namespace dw
