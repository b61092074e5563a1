#include "level/LevelHint.h"

#include "platform/scene/World.h"

namespace dw {

void LevelHint::start() {
    if (text.empty()) {
        return;
    }
    if (Label* line = label.get()) {
        line->setText(text);
    }
    panel.setActive(true);
    showing_ = true;
}

void LevelHint::update() {
    if (!showing_) {
        return;
    }
    shownFor_ += world().deltaTime();
    if (shownFor_ >= seconds) {
        panel.setActive(false);
        showing_ = false;
    }
}

}  // namespace dw
