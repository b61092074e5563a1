/*
 * A timer zeroed by say and advanced in update decides when the panel is hidden again.
 */
#include "level/NoticeLine.h"

#include "platform/scene/World.h"

namespace dw {

void NoticeLine::say(const std::string& text) {
    if (Label* line = label.get()) {
        line->setText(text);
    }
    saying_ = text;
    // A replacing line gets its full time.
    shownFor_ = 0.0f;
    object().setActive(true);
}

void NoticeLine::update() {
    shownFor_ += world().deltaTime();
    if (shownFor_ >= seconds) {
        saying_.clear();
        object().setActive(false);
    }
}

}  // namespace dw
