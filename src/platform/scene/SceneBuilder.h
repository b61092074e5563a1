// Builds decoded object descriptions into the scene and resolves their references.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/SceneBuilderPlan.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TemplateDesc.h"
#include "platform/scene/TypeRegistry.h"

namespace dw {

class ComponentLinks;

// Something the builder could not resolve: where it stood and what was wrong.
struct BuildIssue {
    std::string file;
    std::string pointer;
    std::string message;
};

// Makes scene objects from descriptions the loader has already checked, and resolves the
// references between them once every object of the batch exists.
class SceneBuilder : public FieldContext {
public:
    explicit SceneBuilder(ComponentLinks& links) : links_(links) {}

    // Builds a decoded description as an object named `name`; `pointer` locates it in
    // `file`, for messages. The plan and the file it reads from must last until resolve().
    SceneObject build(const ObjectPlan& plan, const std::string& name, SceneObject parent,
                      const std::string& file, const std::string& pointer);
    // Resolves every reference collected so far; issues for the ones that found nothing.
    std::vector<BuildIssue> resolve();

    void resolveObject(const std::string& path, std::function<void(SceneObject)> apply,
                       std::type_index requiredComponent) override;
    void resolveHandler(const std::string& binding,
                        std::function<void(HandlerBinding)> apply) override;
    Template findTemplate(const std::string& name) override;
    AudioMixer* findMixer(const std::string& name) override;

private:
    // Where a reference was written, in parts, so that a pointer is spelled out only for a
    // reference that fails: the built object's pointer, the children below it (a run of
    // childSteps_), the component and the field.
    struct Place {
        std::uint32_t file;
        std::uint32_t base;
        std::uint32_t firstStep;
        std::uint32_t steps;
        const std::string* component;
        const std::string* field;
    };
    struct Pending {
        std::string path;
        std::function<void(SceneObject)> apply;
        std::type_index component = typeid(void);
        std::function<void(HandlerBinding)> handler;
        SceneObject root;
        std::uint32_t place;
    };
    struct Found {
        SceneObject first;
        std::size_t count = 0;
    };
    class PathIndex;

    SceneObject buildObject(const ObjectPlan& plan, const std::string& name, SceneObject parent,
                            SceneObject root);
    void addComponents(SceneObject object, const ObjectPlan& plan);
    std::uint32_t placeOfField();
    Found lookup(const std::string& path, SceneObject root, const PathIndex* index) const;
    std::optional<SceneObject> single(const std::string& path, const Pending& pending,
                                      const PathIndex* index,
                                      std::vector<BuildIssue>& issues) const;
    std::string pointerOf(const Place& place) const;
    void report(const Pending& pending, std::string message, std::vector<BuildIssue>& issues) const;
    void resolveOne(const Pending& pending, const PathIndex* index,
                    std::vector<BuildIssue>& issues);
    void resolveHandlerOne(const Pending& pending, const PathIndex* index,
                           std::vector<BuildIssue>& issues);

    ComponentLinks& links_;
    std::vector<Pending> pending_;
    std::vector<std::string> files_;
    std::vector<std::string> bases_;
    std::vector<Place> places_;
    std::vector<std::uint32_t> childSteps_;
    SceneObject currentRoot_;
    // The child indices from the built object down to the one being built.
    std::vector<std::uint32_t> at_;
    const ComponentPlan* currentComponent_ = nullptr;
    const FieldPlan* currentField_ = nullptr;
    // The place made for the field being set, shared by all its references.
    std::optional<std::uint32_t> currentPlace_;
};

// Instantiates a template under `parent` (or at the top), references resolved.
SceneObject buildFromTemplate(ComponentLinks& links, const TemplateDesc& desc, SceneObject parent);

}  // namespace dw
