#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Label.h"

namespace dw {

// A one-line hint that a level brings with its new idea (stickmen to collect, several leaders,
// trails that cross): shown on the level's first seconds, then put away.
class LevelHint : public Behaviour {
public:
    std::string text;
    float seconds = 4.0f;
    SceneObject panel;  // shown with the hint, hidden after it
    Ref<Label> label;   // where the text goes

    void start() override;
    void update() override;
    bool showing() const { return showing_; }

private:
    float shownFor_ = 0.0f;
    bool showing_ = false;
};

}  // namespace dw
