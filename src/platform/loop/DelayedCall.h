#pragma once

#include <cstdint>
#include <functional>

#include "platform/scene/SceneObject.h"

namespace dw {

// A routine that waits scaled game seconds and then runs once on the main thread. It dies
// with the object of the behaviour that started it.
struct DelayedCall {
    SceneObject owner;
    double due = 0.0;
    std::uint64_t order = 0;
    std::function<void()> action;
};

}  // namespace dw
