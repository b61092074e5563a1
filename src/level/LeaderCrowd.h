#pragma once

#include <cstdint>

#include "platform/scene/SceneObject.h"

namespace dw {

struct SlotTable;

// What the board asks of a slot's leader: which slot it leads and the size of its crowd (the
// leader plus the stickmen it collected, less the followers it lost). The drawing controller
// answers; the board never needs to know its class.
class LeaderCrowd {
public:
    virtual const SlotTable& slot() const = 0;
    virtual std::int32_t crowdSize() const = 0;

protected:
    ~LeaderCrowd() = default;
};

// The crowd of `leader` as the leader of `slot` counts it. A leader without that slot's
// controller has collected nobody and lost nobody.
std::int32_t crowdSizeOf(SceneObject leader, const SlotTable& slot);

}  // namespace dw
