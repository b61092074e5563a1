/*
 * Turns a slot number into a controller type and works out the crowd from that controller's two
 * counters. A slot outside 1 to 4 counts as 1, the leader alone.
 */
#include "level/SlotCrowd.h"

#include "paths/MouseNavi.h"
#include "paths/MouseNavi2.h"
#include "paths/MouseNavi3.h"
#include "paths/MouseNavi4.h"

namespace dw {

namespace {

template <class Controller>
std::int32_t crowdOn(SceneObject leader) {
    const Controller* controller = leader.get<Controller>();
    // A leader without its controller has collected nobody and lost nobody.
    if (!controller) {
        return 1;
    }
    // With 5 collected and 2 lost this is 5 - 2 + 1 = 4.
    return controller->enemiesCount - controller->enemiesMinus + 1;
}

}  // namespace

std::int32_t SlotCrowd::size(SceneObject leader, int slot) {
    switch (slot) {
        case 1:
            return crowdOn<MouseNavi>(leader);
        case 2:
            return crowdOn<MouseNavi2>(leader);
        case 3:
            return crowdOn<MouseNavi3>(leader);
        case 4:
            return crowdOn<MouseNavi4>(leader);
        default:
            return 1;
    }
}

}  // namespace dw
