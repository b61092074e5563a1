#pragma once

#include <functional>
#include <string>

#include "platform/scene/SceneObject.h"

namespace dw {

// A control's binding to a public handler, written "Object/Path/TypeName.Handler".
struct HandlerBinding {
    SceneObject target;
    std::string text;
    std::function<void()> invoke;
    explicit operator bool() const { return static_cast<bool>(invoke); }
};

}  // namespace dw
