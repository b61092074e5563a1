#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/scene/TemplateDesc.h"
#include "platform/scene/TypeRegistry.h"

namespace dw {

class Runtime;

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
    explicit SceneBuilder(Runtime& runtime) : runtime_(runtime) {}

    // `pointer` locates `description` in `file`, for messages.
    SceneObject build(const Json& description, SceneObject parent, const std::string& file,
                      const std::string& pointer);
    // Resolves every reference collected so far; issues for the ones that found nothing.
    std::vector<BuildIssue> resolve();

    // Template instances: the template's description overlaid with the instance's own keys.
    static Json expand(const Json& description, const Runtime& runtime);

    void resolveObject(const std::string& path, std::function<void(SceneObject)> apply,
                       std::type_index requiredComponent) override;
    void resolveHandler(const std::string& binding,
                        std::function<void(HandlerBinding)> apply) override;
    Template findTemplate(const std::string& name) override;
    AudioMixer* findMixer(const std::string& name) override;

private:
    struct Pending {
        std::string path;
        std::function<void(SceneObject)> apply;
        std::type_index component = typeid(void);
        std::function<void(HandlerBinding)> handler;
        SceneObject root;
        std::string file;
        std::string pointer;
    };

    SceneObject buildExpanded(const Json& description, SceneObject parent, SceneObject root,
                              const std::string& file, const std::string& pointer);
    void addComponents(SceneObject object, const Json& components, const std::string& file,
                       const std::string& pointer);
    std::vector<SceneObject> lookup(const std::string& path, SceneObject root) const;
    std::optional<SceneObject> single(const std::string& path, const Pending& pending,
                                      std::vector<BuildIssue>& issues) const;
    void resolveOne(const Pending& pending, std::vector<BuildIssue>& issues);
    void resolveHandlerOne(const Pending& pending, std::vector<BuildIssue>& issues);

    Runtime& runtime_;
    std::vector<Pending> pending_;
    SceneObject currentRoot_;
    std::string currentFile_;
    std::string currentPointer_;
};

// Instantiates a template under `parent` (or at the top), references resolved.
SceneObject buildFromTemplate(Runtime& runtime, const TemplateDesc& desc, SceneObject parent);

}  // namespace dw
