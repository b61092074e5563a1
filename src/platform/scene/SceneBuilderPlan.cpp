/*
 * Decodes JSON object descriptions into plans that can be built repeatedly without reading the
 * JSON structure again. plan() starts from a copy of the named template's plan, if there is one,
 * and overlay() then applies the description's own keys on top, recursing into plan() for
 * children. Component and field entries point at keys and values inside the parsed JSON, so that
 * JSON must stay in place while a plan is used.
 */
#include "platform/scene/SceneBuilderPlan.h"

namespace dw {

namespace {

// Scale may be given as one number instead of a vector.
Vec3 scaleOf(const Json& value) {
    if (value.is_number()) {
        return Vec3{value.get<float>()};
    }
    return field_kinds::vec3(value);
}

}  // namespace

const std::string& ObjectPlan::builtName() const {
    static const std::string unnamed = "Object";
    return name ? *name : unnamed;
}

// Prefers the plan the template carries, then one decoded earlier by this planner. The cache is
// keyed by address, so a description must not move while the planner is in use.
std::shared_ptr<const ObjectPlan> ObjectPlanner::planOf(const TemplateDesc& desc) {
    if (desc.plan) {
        return desc.plan;
    }
    // plan() may come back here for a base template and add entries while this reference is held;
    // std::map keeps its elements in place, so the reference stays valid.
    auto& decoded = decoded_[&desc];
    if (!decoded) {
        decoded = plan(desc.description);
    }
    return decoded;
}

std::shared_ptr<const ObjectPlan> ObjectPlanner::plan(const Json& description) {
    auto made = std::make_shared<ObjectPlan>();
    if (description.contains("template")) {
        if (const TemplateDesc* base = lookup_(description["template"].get<std::string>())) {
            *made = *planOf(*base);
            // A template "Crate" that sets no name of its own still gives its instances the name
            // "Crate" rather than "Object".
            if (!made->name) {
                made->name = base->name;
            }
            // The copied flag describes the template, so it is cleared; overlay() sets it again if
            // this description has a name.
            made->ownName = false;
        }
    }
    overlay(*made, description);
    return made;
}

// Keys that are absent leave the template's values untouched.
void ObjectPlanner::overlay(ObjectPlan& plan, const Json& description) {
    for (const auto& [key, value] : description.items()) {
        if (key == "name") {
            plan.name = value.get<std::string>();
            plan.ownName = true;
        } else if (key == "tag") {
            plan.tag = value.get<std::string>();
        } else if (key == "position") {
            plan.position = field_kinds::vec3(value);
        } else if (key == "rotation") {
            plan.rotation = rotationFromEuler(field_kinds::vec3(value));
        } else if (key == "scale") {
            plan.scale = scaleOf(value);
        } else if (key == "active") {
            plan.active = value.get<bool>();
        } else if (key == "components") {
            overlayComponents(plan, value);
        } else if (key == "children") {
            for (const Json& child : value) {
                plan.children.push_back({this->plan(child), child.contains("template")});
            }
        }
    }
}

void ObjectPlanner::overlayComponents(ObjectPlan& plan, const Json& components) {
    // Anything else names no component type.
    if (!components.is_object()) {
        return;
    }
    for (const auto& [typeName, fields] : components.items()) {
        ComponentPlan* existing = nullptr;
        for (ComponentPlan& each : plan.components) {
            // Compared by text, since the same type name in two descriptions is two different
            // strings in memory.
            if (*each.typeName == typeName) {
                existing = &each;
                break;
            }
        }
        if (!existing) {
            plan.components.push_back(component(typeName, fields));
        } else if (!existing->fieldsAreObject || !fields.is_object()) {
            *existing = component(typeName, fields);
        } else {
            // A template's {"range": 5, "color": 1} overlaid with {"range": 8, "size": 2} gives
            // range 8 in its old position, color 1 as before, and size 2 at the end.
            for (const auto& [name, value] : fields.items()) {
                FieldPlan decoded = field(existing->type, name, value);
                bool replaced = false;
                for (FieldPlan& each : existing->fields) {
                    if (*each.name == name) {
                        each = decoded;
                        replaced = true;
                        break;
                    }
                }
                if (!replaced) {
                    existing->fields.push_back(decoded);
                }
            }
        }
    }
}

// Keeps the address of typeName, so callers must pass a key held by the JSON, not a temporary. A
// registered type without a make function counts as unknown.
ComponentPlan ObjectPlanner::component(const std::string& typeName, const Json& fields) const {
    ComponentPlan decoded;
    decoded.typeName = &typeName;
    const TypeInfo* type = types_.find(typeName);
    decoded.type = type && type->make ? type : nullptr;
    decoded.fieldsAreObject = fields.is_object();
    if (decoded.fieldsAreObject) {
        decoded.fields.reserve(fields.size());
        for (const auto& [name, value] : fields.items()) {
            decoded.fields.push_back(field(decoded.type, name, value));
        }
    }
    return decoded;
}

// The result stays Skip when nothing matches, but name and value are still filled in so that a
// later overlay can find and replace it. A non-boolean "enabled" is treated like any other field.
FieldPlan ObjectPlanner::field(const TypeInfo* type, const std::string& name,
                               const Json& value) const {
    FieldPlan decoded;
    decoded.name = &name;
    decoded.value = &value;
    // Every component may start switched off (a trigger volume, a behaviour).
    if (name == "enabled" && value.is_boolean()) {
        decoded.use = FieldPlan::Use::Enable;
        return decoded;
    }
    const FieldInfo* info = type ? type->field(name) : nullptr;
    if (info && (fields_ == Fields::Checked || info->accepts(value))) {
        decoded.use = FieldPlan::Use::Assign;
        decoded.field = info;
    }
    return decoded;
}

}  // namespace dw
