#pragma once

#include "platform/scene/Component.h"

namespace dw {

// A coloured, rounded rectangle behind other interface elements (windows, bars).
class Panel : public Component {
public:
    Vec4 color{0.0f, 0.0f, 0.0f, 0.5f};
    float cornerRadius = 16.0f;
};

}  // namespace dw
