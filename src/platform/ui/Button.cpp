#include "platform/ui/Button.h"

#include "platform/scene/ComponentLinks.h"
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
}

}  // namespace dw
