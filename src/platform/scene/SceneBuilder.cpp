#include "platform/scene/SceneBuilder.h"

#include <cstdio>

#include "platform/loop/Runtime.h"

namespace dw {

namespace {

Vec3 scaleOf(const Json& value) {
    if (value.is_number()) {
        return Vec3{value.get<float>()};
    }
    return field_kinds::vec3(value);
}

void overlayComponents(Json& base, const Json& overrides) {
    for (const auto& [type, fields] : overrides.items()) {
        if (base.contains(type) && base[type].is_object() && fields.is_object()) {
            for (const auto& [name, value] : fields.items()) {
                base[type][name] = value;
            }
        } else {
            base[type] = fields;
        }
    }
}

}  // namespace

Json SceneBuilder::expand(const Json& description, const Runtime& runtime) {
    if (!description.contains("template")) {
        return description;
    }
    const Template base = runtime.findTemplate(description["template"].get<std::string>());
    if (!base) {
        return description;
    }
    Json merged = expand(base.desc->description, runtime);
    if (!merged.contains("name")) {
        merged["name"] = base.name();
    }
    for (const auto& [key, value] : description.items()) {
        if (key == "template") {
            continue;
        }
        if (key == "components") {
            if (!merged.contains("components")) {
                merged["components"] = Json::object();
            }
            overlayComponents(merged["components"], value);
        } else if (key == "children") {
            if (!merged.contains("children")) {
                merged["children"] = Json::array();
            }
            for (const Json& child : value) {
                merged["children"].push_back(child);
            }
        } else {
            merged[key] = value;
        }
    }
    return merged;
}

SceneObject SceneBuilder::build(const Json& description, SceneObject parent,
                                const std::string& file, const std::string& pointer) {
    return buildExpanded(expand(description, runtime_), parent, SceneObject{}, file, pointer);
}

SceneObject SceneBuilder::buildExpanded(const Json& description, SceneObject parent,
                                        SceneObject root, const std::string& file,
                                        const std::string& pointer) {
    SceneObject object =
        runtime_.scene().create(description.value("name", std::string{"Object"}), parent);
    if (!root.alive()) {
        root = object;
    }
    object.setTag(description.value("tag", std::string{"Untagged"}));
    if (description.contains("position")) {
        object.setLocalPosition(field_kinds::vec3(description["position"]));
    }
    if (description.contains("rotation")) {
        object.setLocalRotation(rotationFromEuler(field_kinds::vec3(description["rotation"])));
    }
    if (description.contains("scale")) {
        object.setLocalScale(scaleOf(description["scale"]));
    }
    // Hidden before anything is created, so that no creation step runs for it yet.
    if (description.contains("active")) {
        object.setActive(description["active"].get<bool>());
    }
    if (description.contains("components")) {
        const SceneObject savedRoot = currentRoot_;
        currentRoot_ = root;
        addComponents(object, description["components"], file, pointer + "/components");
        currentRoot_ = savedRoot;
    }
    if (description.contains("children")) {
        const Json& children = description["children"];
        for (std::size_t i = 0; i < children.size(); ++i) {
            const Json child = expand(children[i], runtime_);
            // A template instance among the children is a root of its own for "./" paths.
            const SceneObject childRoot = children[i].contains("template") ? SceneObject{} : root;
            buildExpanded(child, object, childRoot, file,
                          pointer + "/children/" + std::to_string(i));
        }
    }
    return object;
}

void SceneBuilder::addComponents(SceneObject object, const Json& components,
                                 const std::string& file, const std::string& pointer) {
    for (const auto& [typeName, fields] : components.items()) {
        const TypeInfo* type = runtime_.types().find(typeName);
        if (!type || !type->make) {
            continue;
        }
        Component& component = runtime_.scene().addComponent(object, type->make());
        if (!fields.is_object()) {
            continue;
        }
        for (const auto& [fieldName, value] : fields.items()) {
            // Every component may start switched off (a trigger volume, a behaviour).
            if (fieldName == "enabled" && value.is_boolean()) {
                component.setEnabled(value.get<bool>());
                continue;
            }
            const FieldInfo* field = type->field(fieldName);
            if (!field || !field->accepts(value)) {
                continue;
            }
            currentFile_ = file;
            currentPointer_ = pointer + "/" + typeName + "/" + fieldName;
            field->assign(component, value, *this);
        }
    }
}

void SceneBuilder::resolveObject(const std::string& path, std::function<void(SceneObject)> apply,
                                 std::type_index requiredComponent) {
    pending_.push_back({path, std::move(apply), requiredComponent, nullptr, currentRoot_,
                        currentFile_, currentPointer_});
}

void SceneBuilder::resolveHandler(const std::string& binding,
                                  std::function<void(HandlerBinding)> apply) {
    pending_.push_back({binding, nullptr, typeid(void), std::move(apply), currentRoot_,
                        currentFile_, currentPointer_});
}

Template SceneBuilder::findTemplate(const std::string& name) {
    return runtime_.findTemplate(name);
}

AudioMixer* SceneBuilder::findMixer(const std::string& name) {
    return runtime_.mixer(name);
}

std::vector<SceneObject> SceneBuilder::lookup(const std::string& path, SceneObject root) const {
    if (path == "." && root.alive()) {
        return {root};
    }
    if (path.rfind("./", 0) == 0 && root.alive()) {
        return runtime_.scene().findAll(root.path() + "/" + path.substr(2));
    }
    return runtime_.scene().findAll(path);
}

std::optional<SceneObject> SceneBuilder::single(const std::string& path, const Pending& pending,
                                                std::vector<BuildIssue>& issues) const {
    const std::vector<SceneObject> found = lookup(path, pending.root);
    if (found.size() == 1) {
        return found.front();
    }
    if (found.empty()) {
        issues.push_back({pending.file, pending.pointer,
                          "dangling reference: no object at path \"" + path + "\""});
    } else {
        issues.push_back({pending.file, pending.pointer,
                          "ambiguous reference: " + std::to_string(found.size()) +
                              " objects at path \"" + path + "\"; names must be unique"});
    }
    return std::nullopt;
}

void SceneBuilder::resolveHandlerOne(const Pending& pending, std::vector<BuildIssue>& issues) {
    // "Object/Path/TypeName.Handler"
    const std::string& text = pending.path;
    const auto period = text.rfind('.');
    const auto slash = period == std::string::npos ? std::string::npos : text.rfind('/', period);
    if (period == std::string::npos || slash == std::string::npos || slash == 0) {
        issues.push_back(
            {pending.file, pending.pointer,
             "expected a handler binding \"Object/Path/TypeName.Handler\", got \"" + text + "\""});
        return;
    }
    const std::string typeName = text.substr(slash + 1, period - slash - 1);
    const std::string method = text.substr(period + 1);
    const TypeInfo* type = runtime_.types().find(typeName);
    if (!type || !type->handlers.count(method)) {
        issues.push_back({pending.file, pending.pointer,
                          "no handler \"" + method + "\" on component type \"" + typeName + "\""});
        return;
    }
    const auto target = single(text.substr(0, slash), pending, issues);
    if (!target) {
        return;
    }
    if (!type->findOn(*target)) {
        issues.push_back({pending.file, pending.pointer,
                          "object \"" + text.substr(0, slash) + "\" carries no " + typeName});
        return;
    }
    const SceneObject object = *target;
    auto call = type->handlers.at(method);
    const TypeInfo* boundType = type;
    pending.handler(HandlerBinding{object, text, [object, boundType, call] {
                                       if (Component* c = boundType->findOn(object)) {
                                           call(*c);
                                       }
                                   }});
}

void SceneBuilder::resolveOne(const Pending& pending, std::vector<BuildIssue>& issues) {
    if (pending.handler) {
        resolveHandlerOne(pending, issues);
        return;
    }
    const auto target = single(pending.path, pending, issues);
    if (!target) {
        return;
    }
    if (pending.component != typeid(void)) {
        const TypeInfo* type = runtime_.types().find(pending.component);
        bool carries = false;
        for (std::size_t i = 0; type && i < target->componentCount(); ++i) {
            carries = carries || type->is(*target->componentAt(i));
        }
        if (!carries) {
            issues.push_back({pending.file, pending.pointer,
                              "object \"" + pending.path + "\" carries no " +
                                  (type ? type->name : std::string{"such component"})});
            return;
        }
    }
    pending.apply(*target);
}

std::vector<BuildIssue> SceneBuilder::resolve() {
    std::vector<BuildIssue> issues;
    std::vector<Pending> batch;
    batch.swap(pending_);
    for (const Pending& pending : batch) {
        resolveOne(pending, issues);
    }
    return issues;
}

SceneObject buildFromTemplate(Runtime& runtime, const TemplateDesc& desc, SceneObject parent) {
    SceneBuilder builder(runtime);
    Json description = desc.description;
    if (!description.contains("name")) {
        description["name"] = desc.name;
    }
    SceneObject made = builder.build(description, parent, desc.file, desc.pointer);
    for (const BuildIssue& issue : builder.resolve()) {
        std::fprintf(stderr, "driftwalk: %s: %s: %s\n", issue.file.c_str(), issue.pointer.c_str(),
                     issue.message.c_str());
    }
    return made;
}

}  // namespace dw
