#include "level/DeleteAll.h"

#include "platform/loop/Runtime.h"

namespace dw {

void DeleteAll::start() {
    runtime().store().deleteAll();
}

}  // namespace dw
