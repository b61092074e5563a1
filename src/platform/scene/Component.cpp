#include "platform/scene/Component.h"

#include "platform/loop/Runtime.h"

namespace dw {

World& Component::world() const {
    return *runtime_;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    onEnabledChanged();
}

}  // namespace dw
