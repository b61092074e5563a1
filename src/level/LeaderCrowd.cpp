/*
 * Asks a leader's components for its crowd size, matching the slot table by address.
 */
#include "level/LeaderCrowd.h"

#include "platform/scene/Component.h"

namespace dw {

std::int32_t crowdSizeOf(SceneObject leader, const SlotTable& slot) {
    for (std::size_t i = 0; i < leader.componentCount(); ++i) {
        const auto* crowd = dynamic_cast<const LeaderCrowd*>(leader.componentAt(i));
        if (crowd && &crowd->slot() == &slot) {
            return crowd->crowdSize();
        }
    }
    // No match counts as the leader alone.
    return 1;
}

}  // namespace dw
