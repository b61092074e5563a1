/*
 * Passes a press of the button to the guide of the level in play, looked up afresh on each press.
 */
#include "paths/HintButton.h"

#include "level/ManagerLevels.h"
#include "paths/TrailGuide.h"

namespace dw {

namespace {

// Searches depth first, the root before its children, and returns the first guide met.
TrailGuide* guideBelow(SceneObject root) {
    if (auto* guide = root.get<TrailGuide>()) {
        return guide;
    }
    for (const SceneObject& child : root.children()) {
        if (TrailGuide* guide = guideBelow(child)) {
            return guide;
        }
    }
    return nullptr;
}

}  // namespace

TrailGuide* HintButton::guideInPlay() const {
    const ManagerLevels* levels = manager.alive() ? manager.get<ManagerLevels>() : nullptr;
    if (!levels) {
        return nullptr;
    }
    for (const SceneObject& level : levels->levels) {
        if (level.alive() && level.active()) {
            // The first active level decides, even if it has no guide.
            return guideBelow(level);
        }
    }
    return nullptr;
}

void HintButton::Hint() {
    if (TrailGuide* guide = guideInPlay()) {
        guide->hint();
    }
}

}  // namespace dw
