#include "platform/scene/Component.h"

namespace dw {

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    onEnabledChanged();
}

}  // namespace dw
