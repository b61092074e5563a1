#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"

namespace dw {

using Json = nlohmann::ordered_json;

// A template's description as the scene file gives it, and where it stands, for messages.
struct TemplateDesc {
    std::string name;
    Json description;
    std::string file;
    std::string pointer;
};

}  // namespace dw
