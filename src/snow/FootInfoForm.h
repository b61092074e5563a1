#pragma once

#include <optional>
#include <vector>

#include "platform/scene/TypeRegistry.h"
#include "snow/FootInfo.h"

namespace dw {

// The scene-file form of a list of foot trackers: an array of objects with the tracker's
// public fields, object paths for the tracked object and the probe, and a footprint image
// by name.
class FootInfoForm {
public:
    static constexpr const char* kExpected = "an array of foot trackers";

    static std::optional<FieldIssue> check(const Json& value);
    // Object paths resolve later, through the context.
    static void assign(std::vector<FootInfo>& trackers, const Json& value, FieldContext& context);
};

}  // namespace dw
