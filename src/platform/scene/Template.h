#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace dw {

using Json = nlohmann::ordered_json;

// A template (prefab) as the scene file describes it; instantiated by the runtime.
struct TemplateDesc {
    std::string name;
    Json description;
    std::string file;
    std::string pointer;
};

struct Template {
    std::shared_ptr<const TemplateDesc> desc;
    explicit operator bool() const { return desc != nullptr; }
    const std::string& name() const;
};

}  // namespace dw
