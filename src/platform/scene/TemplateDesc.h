#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"

namespace dw {

using Json = nlohmann::ordered_json;

struct ObjectPlan;

// A template's description as the scene file gives it, and where it stands, for messages.
struct TemplateDesc {
    std::string name;
    // As written; a template made in code gives only this.
    Json description;
    std::string file;
    std::string pointer;
    // A scene file's template comes decoded instead (the description is then left empty),
    // with the parsed file the plan reads from.
    std::shared_ptr<const ObjectPlan> plan;
    std::shared_ptr<const void> source;
};

}  // namespace dw
