#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/TemplateDesc.h"
#include "platform/scene/TypeRegistry.h"

namespace dw {

// An object description decoded once, with the template it names laid under it: what the
// builder makes, field by field, without copying or merging JSON on every load. Values and
// keys stay where the parsed file holds them, so whatever reads a plan keeps that file alive.

// One field of a component, as the description gives it (its place in the component kept).
struct FieldPlan {
    enum class Use { Skip, Enable, Assign };
    Use use = Use::Skip;
    const std::string* name = nullptr;  // the key in the file, for messages
    const Json* value = nullptr;
    const FieldInfo* field = nullptr;  // for Use::Assign
};

struct ComponentPlan {
    const std::string* typeName = nullptr;
    // Null for a name the registry cannot make: the builder skips it.
    const TypeInfo* type = nullptr;
    // Only fields given as an object are overlaid field by field.
    bool fieldsAreObject = false;
    std::vector<FieldPlan> fields;
};

struct ObjectPlan;

struct ChildPlan {
    std::shared_ptr<const ObjectPlan> plan;
    // A template instance is a root of its own for "./" paths.
    bool ownRoot = false;
};

struct ObjectPlan {
    // Unset: neither the description nor its templates name the object.
    std::optional<std::string> name;
    // True when the description itself has a name, not only a template under it.
    bool ownName = false;
    std::optional<std::string> tag;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
    std::optional<bool> active;
    std::vector<ComponentPlan> components;
    // A template's children come first, then the instance's own.
    std::vector<ChildPlan> children;

    // What the object is called when built: its name, or "Object".
    const std::string& builtName() const;
};

// Decodes descriptions against the registry. A template instance is the template's plan
// overlaid with the instance's keys: components field by field, children appended, any other
// key replaced.
class ObjectPlanner {
public:
    // The template of that name, or null.
    using Lookup = std::function<const TemplateDesc*(const std::string&)>;
    // Checked: the scene file has checked every description against this registry, so each
    // field is taken as it stands. Unchecked: a field whose value its type does not accept is
    // left out, as is a component type the registry cannot make.
    enum class Fields { Checked, Unchecked };

    ObjectPlanner(const TypeRegistry& types, Fields fields, Lookup lookup)
        : types_(types), fields_(fields), lookup_(std::move(lookup)) {}

    std::shared_ptr<const ObjectPlan> plan(const Json& description);
    // A template's own plan: the one it carries, or one decoded from its description.
    std::shared_ptr<const ObjectPlan> planOf(const TemplateDesc& desc);

private:
    void overlay(ObjectPlan& plan, const Json& description);
    void overlayComponents(ObjectPlan& plan, const Json& components);
    ComponentPlan component(const std::string& typeName, const Json& fields) const;
    FieldPlan field(const TypeInfo* type, const std::string& name, const Json& value) const;

    const TypeRegistry& types_;
    Fields fields_;
    Lookup lookup_;
    std::map<const TemplateDesc*, std::shared_ptr<const ObjectPlan>> decoded_;
};

}  // namespace dw
