#include "platform/ui/Button.h"

#include "platform/audio/AudioBackend.h"
#include "platform/scene/ComponentLinks.h"
#include "platform/scene/World.h"
#include "platform/ui/UiElement.h"

namespace dw {

Button::~Button() {
    links().removeButton(this);
}

void Button::onAttach() {
    links().addButton(this);
}

bool Button::shown() const {
    return enabled() && object().active() && object().get<UiElement>();
}

void Button::click() {
    ++clicks;
    if (onClick) {
        onClick.invoke();
    }
    // After the handler: a switch that turns sound off is itself already silent.
    if (!sound.empty()) {
        world().audio().play(sound, soundGroup);
    }
}

}  // namespace dw
