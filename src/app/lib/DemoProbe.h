#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/loop/Runtime.h"

namespace dw {

// Reads the demo scene the way a tester looks at it: where the camera rig stands and looks,
// which set-up it has chosen, and how the walker it follows moves and animates.
class DemoProbe {
public:
    explicit DemoProbe(Runtime& runtime) : runtime_(runtime) {}

    // {"camera": {"position", "euler", "near"}, "walker": {"position", "velocity", "params"}},
    // each part only when the scene has it; nothing for a scene with neither.
    std::optional<nlohmann::ordered_json> describe() const;

private:
    Runtime& runtime_;
};

}  // namespace dw
