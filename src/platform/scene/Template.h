#pragma once

#include <memory>
#include <string>

namespace dw {

// Kept opaque here: behaviours hold and hand on templates, only the scene builders read them,
// so the JSON header stays out of every behaviour.
struct TemplateDesc;

// A template (prefab) as the scene file describes it; instantiated by the runtime.
struct Template {
    std::shared_ptr<const TemplateDesc> desc;
    explicit operator bool() const { return desc != nullptr; }
    const std::string& name() const;
};

}  // namespace dw
