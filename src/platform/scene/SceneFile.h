// Scene and level files read, checked and decoded once, then built into a scene.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/json/JsonError.h"
#include "platform/scene/TemplateDesc.h"

namespace dw {

class ComponentLinks;
class TypeRegistry;

// A scene file that cannot be used: which file, where in it (a JSON pointer) and why.
class LoadError : public JsonError {
public:
    using JsonError::JsonError;
};

// A scene file and the level files it lists, read, checked and decoded once; building it
// again (a scene reload) always gives the same objects.
class SceneFile {
public:
    struct Part {
        std::string file;  // relative to the data folder
        Json json;
    };

    // Throws LoadError for anything malformed; never crashes on any input.
    static SceneFile read(const std::filesystem::path& dataDir, const std::string& relative,
                          const TypeRegistry& types);
    // Which of the listed level files to read, asked with the scene file's own JSON and each
    // level file's path. A level file left unread stands in as a hidden, empty object named
    // after the file (levels/Level05.json gives "Level05"), so references to it still land.
    using LevelFilter = std::function<bool(const Json& scene, const std::string& levelFile)>;
    static SceneFile read(const std::filesystem::path& dataDir, const std::string& relative,
                          const TypeRegistry& types, const LevelFilter& wanted);
    static SceneFile parse(const std::string& file, const std::string& text,
                           const TypeRegistry& types);

    // Fills the (cleared) scene behind `links`. Throws LoadError for references that find
    // nothing.
    void build(ComponentLinks& links) const;

    const std::vector<Part>& parts() const;

    // The parts with their templates and objects decoded against a registry; shared by
    // copies, since nothing changes it once read.
    struct Decoded;

private:
    explicit SceneFile(std::shared_ptr<const Decoded> decoded) : decoded_(std::move(decoded)) {}

    std::shared_ptr<const Decoded> decoded_;
};

// Where `relative` lands inside `dataDir`; throws LoadError when it would leave it.
std::filesystem::path assetPath(const std::filesystem::path& dataDir, const std::string& relative,
                                const std::string& file, const std::string& pointer);

}  // namespace dw
