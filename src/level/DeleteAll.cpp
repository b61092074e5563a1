#include "level/DeleteAll.h"

#include "platform/store/SettingsStore.h"
#include "platform/scene/World.h"

namespace dw {

void DeleteAll::start() {
    world().store().deleteAll();
}

}  // namespace dw
