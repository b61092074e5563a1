#include "platform/ui/Button.h"

#include "platform/loop/Runtime.h"
#include "platform/ui/UiElement.h"

namespace dw {

Button::~Button() {
    runtime().removeButton(this);
}

void Button::onAttach() {
    runtime().addButton(this);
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
