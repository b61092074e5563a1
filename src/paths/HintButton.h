#pragma once

#include "platform/scene/Behaviour.h"

namespace dw {

class TrailGuide;

// The top bar's HINT button: asks the level in play to show, once, how the next trail is
// drawn. The interface is shared by every level, so it finds the level through the manager.
class HintButton : public Behaviour {
public:
    // Carries the ManagerLevels whose shown level gets the hint.
    SceneObject manager;

    void Hint();
    // The guide of the level in play, if it has one.
    TrailGuide* guideInPlay() const;
};

}  // namespace dw
