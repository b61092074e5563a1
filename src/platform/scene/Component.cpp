/*
 * world() follows links set by attach, so it needs attaching first; setEnabled notifies only on
 * changes.
 */
#include "platform/scene/Component.h"

#include "platform/scene/ComponentLinks.h"

namespace dw {

World& Component::world() const {
    return links_->world();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    onEnabledChanged();
}

}  // namespace dw
