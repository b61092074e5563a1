/*
 * Clears the world's whole settings store when the object starts.
 */
#include "level/DeleteAll.h"

#include "platform/scene/World.h"
#include "platform/store/SettingsStore.h"

namespace dw {

void DeleteAll::start() {
    world().store().deleteAll();
}

}  // namespace dw
