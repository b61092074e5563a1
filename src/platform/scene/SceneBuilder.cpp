/*
 * Turns decoded object plans into live scene objects and ties up the references between them in a
 * second pass. build() walks a plan depth first, creating each object, placing it and adding its
 * components; field setters call back into the builder, which answers template and mixer lookups
 * at once but only queues object and handler references. resolve() then looks up each queued path
 * and runs its callback or returns an issue. The current root, component, field and child indices
 * are shared state that is right only while a field is being assigned, so queuing copies what it
 * needs.
 */
#include "platform/scene/SceneBuilder.h"

#include <cstdio>
#include <string_view>
#include <unordered_map>

#include "platform/json/JsonError.h"
#include "platform/scene/ComponentLinks.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace dw {

namespace {

const std::string kDefaultTag = "Untagged";

// From this many references on, one walk over the scene to index every path beats a walk
// per reference.
constexpr std::size_t kIndexedBatch = 64;

}  // namespace

// Every object a path can reach, by its path: the same answers as Scene::findAll, which
// splits a path at each '/' (a final '/' adds nothing) and matches the names level by level
// from the roots, skipping objects on their way out.
class SceneBuilder::PathIndex {
public:
    explicit PathIndex(const Scene& scene) {
        std::string path;
        for (const SceneObject& root : scene.roots()) {
            add(scene, root, path, true);
        }
    }

    Found find(std::string_view path) const {
        if (path.empty()) {
            return {};
        }
        // "A/B/" is looked up as "A/B". Just one slash is dropped, so "A/B//" still asks for a
        // child of B with an empty name.
        if (path.back() == '/') {
            path.remove_suffix(1);
        }
        const auto found = byPath_.find(path);
        return found == byPath_.end() ? Found{} : found->second;
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    // Depth-first walk that shares one path buffer: each level appends its own name and cuts the
    // buffer back to the length it found. Below "A", a child "B" finds length 1, makes the buffer
    // "A/B", and leaves it as "A" for its next sibling. Returning early for an object leaves out
    // its whole subtree.
    void add(const Scene& scene, const SceneObject& object, std::string& path, bool top) {
        if (!object.alive() || scene.destroyPending(object)) {
            return;
        }
        const std::string& name = object.name();
        // Split at its '/', no path names this object or anything under it.
        if (name.find('/') != std::string::npos) {
            return;
        }
        const std::size_t mark = path.size();
        if (!top) {
            path += '/';
        }
        path += name;
        Found& found = byPath_[path];
        if (found.count++ == 0) {
            found.first = object;
        }
        for (const SceneObject& child : object.children()) {
            add(scene, child, path, false);
        }
        path.resize(mark);
    }

    std::unordered_map<std::string, Found, Hash, std::equal_to<>> byPath_;
};

SceneObject SceneBuilder::build(const ObjectPlan& plan, const std::string& name, SceneObject parent,
                                const std::string& file, const std::string& pointer) {
    // Consecutive builds from one file share an entry, while each build adds its own base pointer.
    // placeOfField() refers to the last entry of both, so they must be in place before any
    // component is added. The empty root passed below makes the built object its own root for "./"
    // paths.
    if (files_.empty() || files_.back() != file) {
        files_.push_back(file);
    }
    bases_.push_back(pointer);
    at_.clear();
    return buildObject(plan, name, parent, SceneObject{});
}

SceneObject SceneBuilder::buildObject(const ObjectPlan& plan, const std::string& name,
                                      SceneObject parent, SceneObject root) {
    SceneObject object = links_.scene().create(name, parent);
    if (!root.alive()) {
        root = object;
    }
    object.setTag(plan.tag ? *plan.tag : kDefaultTag);
    if (plan.position) {
        object.setLocalPosition(*plan.position);
    }
    if (plan.rotation) {
        object.setLocalRotation(*plan.rotation);
    }
    if (plan.scale) {
        object.setLocalScale(*plan.scale);
    }
    // Hidden before anything is created, so that no creation step runs for it yet.
    if (plan.active) {
        object.setActive(*plan.active);
    }
    // Setters called from addComponents() read currentRoot_ when they queue a reference, so it
    // must be set first. Children are built after the old value is back and set their own.
    if (!plan.components.empty()) {
        const SceneObject savedRoot = currentRoot_;
        currentRoot_ = root;
        addComponents(object, plan);
        currentRoot_ = savedRoot;
    }
    // at_ holds the route to the child under construction: for child 0 of child 2 it is {2, 0},
    // later written as "/children/2/children/0". Each push has its pop, so after the loop it is
    // back to this object's own route.
    for (std::size_t i = 0; i < plan.children.size(); ++i) {
        const ChildPlan& child = plan.children[i];
        at_.push_back(static_cast<std::uint32_t>(i));
        buildObject(*child.plan, child.plan->builtName(), object,
                    child.ownRoot ? SceneObject{} : root);
        at_.pop_back();
    }
    return object;
}

void SceneBuilder::addComponents(SceneObject object, const ObjectPlan& plan) {
    for (const ComponentPlan& planned : plan.components) {
        if (!planned.type) {
            continue;
        }
        Component& component = links_.scene().addComponent(object, planned.type->make());
        for (const FieldPlan& field : planned.fields) {
            if (field.use == FieldPlan::Use::Enable) {
                component.setEnabled(field.value->get<bool>());
            } else if (field.use == FieldPlan::Use::Assign) {
                // These must be set before assign(), as a setter may queue references from inside
                // it. Clearing the place gives this field a new one, which all references queued
                // by its setter then share.
                currentComponent_ = &planned;
                currentField_ = &field;
                currentPlace_.reset();
                field.field->assign(component, *field.value, *this);
            }
        }
    }
}

// Records where the current field was written, on the first reference it queues; a field that
// queues none costs nothing. The empty entries added to bare lists keep size() - 1 from wrapping
// round to the largest index.
std::uint32_t SceneBuilder::placeOfField() {
    if (!currentPlace_) {
        if (files_.empty()) {
            files_.emplace_back();
        }
        if (bases_.empty()) {
            bases_.emplace_back();
        }
        // firstStep is taken before the route is copied in: with 5 steps stored and at_ {2, 0}, it
        // becomes 5 with steps 2, and the copy fills entries 5 and 6. The copy is needed because
        // at_ changes as the walk goes on.
        Place place{static_cast<std::uint32_t>(files_.size() - 1),
                    static_cast<std::uint32_t>(bases_.size() - 1),
                    static_cast<std::uint32_t>(childSteps_.size()),
                    static_cast<std::uint32_t>(at_.size()),
                    nullptr,
                    nullptr};
        childSteps_.insert(childSteps_.end(), at_.begin(), at_.end());
        if (currentComponent_ && currentField_) {
            place.component = currentComponent_->typeName;
            place.field = currentField_->name;
        }
        places_.push_back(place);
        currentPlace_ = static_cast<std::uint32_t>(places_.size() - 1);
    }
    return *currentPlace_;
}

std::string SceneBuilder::pointerOf(const Place& place) const {
    std::string pointer = bases_[place.base];
    for (std::uint32_t i = 0; i < place.steps; ++i) {
        pointer += "/children/" + std::to_string(childSteps_[place.firstStep + i]);
    }
    pointer += "/components";
    if (place.component && place.field) {
        pointer += "/" + *place.component + "/" + *place.field;
    }
    return pointer;
}

// Nothing is looked up yet, as the target may be built later. The root is copied now because
// currentRoot_ will have moved on by the time resolve() runs, and the null handler marks this as
// an object reference.
void SceneBuilder::resolveObject(const std::string& path, std::function<void(SceneObject)> apply,
                                 std::type_index requiredComponent) {
    pending_.push_back(
        {path, std::move(apply), requiredComponent, nullptr, currentRoot_, placeOfField()});
}

void SceneBuilder::resolveHandler(const std::string& binding,
                                  std::function<void(HandlerBinding)> apply) {
    pending_.push_back(
        {binding, nullptr, typeid(void), std::move(apply), currentRoot_, placeOfField()});
}

Template SceneBuilder::findTemplate(const std::string& name) {
    return links_.findTemplate(name);
}

AudioMixer* SceneBuilder::findMixer(const std::string& name) {
    return links_.world().mixer(name);
}

// "." is the root object itself, found without a search, so a twin of the same name cannot make it
// ambiguous. "./Knob" under root "Level/Door" becomes "Level/Door/Knob" and is searched from the
// top, so there a twin does count. When no root is alive, both forms are searched as written.
SceneBuilder::Found SceneBuilder::lookup(const std::string& path, SceneObject root,
                                         const PathIndex* index) const {
    if (path == "." && root.alive()) {
        return {root, 1};
    }
    auto find = [&](const std::string& full) {
        if (index) {
            return index->find(full);
        }
        const std::vector<SceneObject> all = links_.scene().findAll(full);
        return all.empty() ? Found{} : Found{all.front(), all.size()};
    };
    if (path.rfind("./", 0) == 0 && root.alive()) {
        return find(root.path() + "/" + path.substr(2));
    }
    return find(path);
}

void SceneBuilder::report(const Pending& pending, std::string message,
                          std::vector<BuildIssue>& issues) const {
    const Place& place = places_[pending.place];
    issues.push_back({files_[place.file], pointerOf(place), std::move(message)});
}

std::optional<SceneObject> SceneBuilder::single(const std::string& path, const Pending& pending,
                                                const PathIndex* index,
                                                std::vector<BuildIssue>& issues) const {
    const Found found = lookup(path, pending.root, index);
    if (found.count == 1) {
        return found.first;
    }
    if (found.count == 0) {
        report(pending, "dangling reference: no object at path " + quotedInput(path), issues);
    } else {
        report(pending,
               "ambiguous reference: " + std::to_string(found.count) + " objects at path \"" +
                   path + "\"; names must be unique",
               issues);
    }
    return std::nullopt;
}

void SceneBuilder::resolveHandlerOne(const Pending& pending, const PathIndex* index,
                                     std::vector<BuildIssue>& issues) {
    // "Object/Path/TypeName.Handler"
    const std::string& text = pending.path;
    // In "Menu/Panel/Button.Click" the last period is at 17 and the last slash before it at 10,
    // giving path "Menu/Panel", type "Button" and handler "Click". Earlier periods belong to the
    // path, so "./Button.Click" names the root itself. A slash at 0 would leave no path.
    const auto period = text.rfind('.');
    const auto slash = period == std::string::npos ? std::string::npos : text.rfind('/', period);
    if (period == std::string::npos || slash == std::string::npos || slash == 0) {
        report(
            pending,
            "expected a handler binding \"Object/Path/TypeName.Handler\", got " + quotedInput(text),
            issues);
        return;
    }
    const std::string typeName = text.substr(slash + 1, period - slash - 1);
    const std::string method = text.substr(period + 1);
    const TypeInfo* type = links_.types().find(typeName);
    if (!type || !type->handlers.count(method)) {
        report(pending,
               "no handler " + quotedInput(method) + " on component type " + quotedInput(typeName),
               issues);
        return;
    }
    const auto target = single(text.substr(0, slash), pending, index, issues);
    if (!target) {
        return;
    }
    if (!type->findOn(*target)) {
        report(pending, "object \"" + text.substr(0, slash) + "\" carries no " + typeName, issues);
        return;
    }
    const SceneObject object = *target;
    auto call = type->handlers.at(method);
    const TypeInfo* boundType = type;
    // The component is looked for again on each call, so a binding whose component has since gone
    // does nothing. The closure holds a plain pointer to the type, whose registry entry must
    // therefore outlive the binding.
    pending.handler(HandlerBinding{object, text, [object, boundType, call] {
                                       if (Component* c = boundType->findOn(object)) {
                                           call(*c);
                                       }
                                   }});
}

void SceneBuilder::resolveOne(const Pending& pending, const PathIndex* index,
                              std::vector<BuildIssue>& issues) {
    if (pending.handler) {
        resolveHandlerOne(pending, index, issues);
        return;
    }
    const auto target = single(pending.path, pending, index, issues);
    if (!target) {
        return;
    }
    // void stands for any object. A type the registry does not know leaves type null, the loop
    // does not run, and the reference is refused as carrying no such component.
    if (pending.component != typeid(void)) {
        const TypeInfo* type = links_.types().find(pending.component);
        bool carries = false;
        for (std::size_t i = 0; type && i < target->componentCount(); ++i) {
            carries = carries || type->is(*target->componentAt(i));
        }
        if (!carries) {
            report(pending,
                   "object " + quotedInput(pending.path) + " carries no " +
                       (type ? type->name : std::string{"such component"}),
                   issues);
            return;
        }
    }
    pending.apply(*target);
}

std::vector<BuildIssue> SceneBuilder::resolve() {
    std::vector<BuildIssue> issues;
    std::vector<Pending> batch;
    // Emptying the queue first means a callback that queues further references does not disturb
    // this loop; those wait for the next resolve().
    batch.swap(pending_);
    std::optional<PathIndex> index;
    // 63 references are searched one by one, 64 build the index. The index is a snapshot taken
    // before the first callback runs, so objects a callback adds or renames are not seen through
    // it.
    if (batch.size() >= kIndexedBatch) {
        index.emplace(links_.scene());
    }
    for (const Pending& pending : batch) {
        resolveOne(pending, index ? &*index : nullptr, issues);
    }
    return issues;
}

SceneObject buildFromTemplate(ComponentLinks& links, const TemplateDesc& desc, SceneObject parent) {
    SceneBuilder builder(links);
    ObjectPlanner planner(
        links.types(), ObjectPlanner::Fields::Unchecked,
        [&links](const std::string& name) { return links.findTemplate(name).desc.get(); });
    const auto plan = planner.planOf(desc);
    // An instance made at run time is named after its template unless the template names it.
    const std::string& name = plan->ownName ? *plan->name : desc.name;
    SceneObject made = builder.build(*plan, name, parent, desc.file, desc.pointer);
    // A bad reference here is just logged and the instance is returned all the same, whereas
    // building a scene file throws.
    for (const BuildIssue& issue : builder.resolve()) {
        std::fprintf(stderr, "driftwalk: %s: %s: %s\n", issue.file.c_str(), issue.pointer.c_str(),
                     issue.message.c_str());
    }
    return made;
}

}  // namespace dw
