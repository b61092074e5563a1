#pragma once

#include "platform/scene/Component.h"

namespace dw {

// Lets a press that lands just beside what an object draws count as a press on it: a finger
// covers more than the figure it aims at. The margin is in density-independent pixels (dp, a
// 160th of an inch), so it stays the same width under the finger on any screen. It reaches
// only while the object is pressable at all: shown, with an enabled volume of its own.
class PressReach : public Component {
public:
    float reachDp = 44.0f;
};

}  // namespace dw
