#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Label.h"

namespace dw {

// A short line over the field that tells the player what just went wrong ("End the trail
// inside the house"), shown for a few seconds and then put away. Lives on its own panel,
// which the scene keeps hidden until something is said.
class NoticeLine : public Behaviour {
public:
    float seconds = 2.5f;
    Ref<Label> label;  // where the text goes

    // Shows `text` from now for `seconds`; a line already showing is replaced.
    void say(const std::string& text);
    void update() override;
    const std::string& saying() const { return saying_; }

private:
    float shownFor_ = 0.0f;
    std::string saying_;
};

}  // namespace dw
