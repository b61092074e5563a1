/*
 * Loads a scene from JSON and builds it into the running world. The main file and its level files
 * become parts, which are first checked as a whole and then decoded into plans; the first fault
 * throws a LoadError with file and pointer. Checking has to come before decoding, which follows
 * templates recursively and relies on there being no cycle. build() registers the templates and
 * mixers, hands the objects to a SceneBuilder and resolves their references, decoding again if the
 * component registry differs from the one checked against.
 */
#include "platform/scene/SceneFile.h"

#include <cerrno>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/audio/AudioMixer.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonText.h"
#include "platform/scene/ComponentLinks.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneBuilderPlan.h"
#include "platform/scene/TypeRegistry.h"

namespace dw {

namespace {

// Far more than any scene needs, and little enough that building never runs out of stack.
constexpr int kDeepestNesting = 64;

const std::set<std::string> kObjectKeys{"name",  "tag",        "active",   "position", "rotation",
                                        "scale", "components", "children", "template"};
const std::set<std::string> kSceneKeys{"templates", "mixers", "levels", "objects"};
// "idea" names what a level teaches, for whoever designs the next one; the game ignores it.
const std::set<std::string> kLevelKeys{"templates", "objects", "solution", "idea"};

// The named section of a file, or an empty one; never a temporary to iterate over.
const Json& section(const Json& json, const char* key, const Json& empty) {
    // The result refers to the caller's JSON or to the given fallback, so both must outlive it.
    // The constants below serve as fallbacks for that reason, one for each shape callers iterate
    // over.
    return json.contains(key) ? json[key] : empty;
}

const Json kNoObjects = Json::object();
const Json kNoList = Json::array();

std::string describe(const Json& value) {
    std::string text = value.dump();
    // Keeps messages short: 40 bytes pass whole, 41 become 37 and the dots, again 40.
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// Checks descriptions against the registry before anything is built.
class Checker {
public:
    Checker(const TypeRegistry& types, std::string file, std::set<std::string> templates)
        : types_(types), file_(std::move(file)), templates_(std::move(templates)) {}

    // Checks one description and its children, throwing at the first fault. at is the JSON pointer
    // to desc and grows with each step down, so a message can name the exact spot. Depth starts at
    // 0 and 64 still passes, so 65 objects may sit inside one another.
    void object(const Json& desc, const std::string& at, int depth = 0) {
        if (depth > kDeepestNesting) {
            fail(at, "objects nested deeper than " + std::to_string(kDeepestNesting));
        }
        if (!desc.is_object()) {
            fail(at, "expected an object description, got " + describe(desc));
        }
        for (const auto& [key, value] : desc.items()) {
            if (!kObjectKeys.count(key)) {
                fail(at + "/" + key, "unknown key " + quotedInput(key));
            }
        }
        // expect() lets a missing key pass, so every key is optional. The type of those present is
        // settled here, before get() is called on the template name below.
        expect(desc, "name", at, "a string", [](const Json& v) { return v.is_string(); });
        expect(desc, "tag", at, "a string", [](const Json& v) { return v.is_string(); });
        expect(desc, "active", at, "a boolean", [](const Json& v) { return v.is_boolean(); });
        auto vec3 = [](const Json& v) { return field_kinds::isVec(v, 3); };
        expect(desc, "position", at, "an array of 3 numbers", vec3);
        expect(desc, "rotation", at, "an array of 3 numbers (Euler angles in degrees)", vec3);
        expect(desc, "scale", at, "a number or an array of 3 numbers",
               [&](const Json& v) { return json_fields::isNumberIn(v, kAnyFloat) || vec3(v); });
        expect(desc, "template", at, "a template name",
               [](const Json& v) { return v.is_string(); });
        if (desc.contains("template") && !templates_.count(desc["template"].get<std::string>())) {
            fail(at + "/template",
                 "unknown template " + quotedInput(desc["template"].get<std::string>()));
        }
        if (desc.contains("components")) {
            components(desc["components"], at + "/components");
        }
        if (desc.contains("children")) {
            const Json& children = desc["children"];
            if (!children.is_array()) {
                fail(at + "/children", "expected an array of object descriptions");
            }
            for (std::size_t i = 0; i < children.size(); ++i) {
                object(children[i], at + "/children/" + std::to_string(i), depth + 1);
            }
        }
    }

    // Never returns, which is why callers go on to use a pointer or value they have just tested
    // without an else. An empty pointer is shown as "/".
    [[noreturn]] void fail(const std::string& at, const std::string& message) const {
        throw LoadError(file_, at.empty() ? "/" : at, message);
    }

private:
    template <class Test>
    void expect(const Json& desc, const char* key, const std::string& at, const char* expected,
                Test test) {
        if (desc.contains(key) && !test(desc[key])) {
            fail(at + "/" + key,
                 std::string{"expected "} + expected + ", got " + describe(desc[key]));
        }
    }

    // Each key is a component type and each value its fields. A type that is registered but has no
    // make function is refused like an unknown one, since the builder could not create it.
    void components(const Json& list, const std::string& at) {
        if (!list.is_object()) {
            fail(at, "expected an object of component types and their fields");
        }
        for (const auto& [typeName, fields] : list.items()) {
            const std::string here = at + "/" + typeName;
            const TypeInfo* type = types_.find(typeName);
            if (!type || !type->make) {
                fail(here, "unknown component type " + quotedInput(typeName));
            }
            if (!fields.is_object()) {
                fail(here, "expected an object of fields of " + typeName);
            }
            for (const auto& [fieldName, value] : fields.items()) {
                // "enabled" is accepted on every component type and handled before the field
                // lookup, so the registry need not list it.
                if (fieldName == "enabled") {
                    if (!value.is_boolean()) {
                        fail(here + "/enabled", "expected a boolean, got " + describe(value));
                    }
                    continue;
                }
                const FieldInfo* field = type->field(fieldName);
                if (!field) {
                    fail(here + "/" + fieldName,
                         "unknown field " + quotedInput(fieldName) + " of " + typeName);
                }
                // A field with a check accepts what it passes (and is costly to ask twice).
                if (field->check) {
                    if (std::optional<FieldIssue> issue = field->check(value)) {
                        fail(here + "/" + fieldName + issue->pointer, issue->message);
                    }
                } else if (!field->accepts(value)) {
                    fail(here + "/" + fieldName,
                         "expected " + field->expected + ", got " + describe(value));
                }
                if (field->kind == FieldKind::Template && value.is_string() &&
                    !templates_.count(value.get<std::string>())) {
                    fail(here + "/" + fieldName,
                         "unknown template " + quotedInput(value.get<std::string>()));
                }
            }
        }
    }

    const TypeRegistry& types_;
    std::string file_;
    std::set<std::string> templates_;
};

Json parseJson(const std::string& file, const std::string& text) {
    try {
        return parseJsonText<Json>(file, text);
    } catch (const JsonError& error) {
        throw LoadError(error.file, error.pointer, error.message);
    }
}

// file is the name shown in the message, while referrer and pointer say who asked for it: a
// missing level is blamed on an entry such as "/levels/2" of the scene file, where the name can be
// corrected.
std::string readText(const std::filesystem::path& path, const std::string& file,
                     const std::string& pointer, const std::string& referrer) {
    std::error_code error;
    // The overload with an error code does not throw; if the status cannot be had, exists() is
    // false and the answer is "no such file". Testing first matters because opening a folder as a
    // stream can succeed on some systems.
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::is_regular_file(status)) {
        const char* why = std::filesystem::is_directory(status) ? "it is a folder, not a file"
                          : std::filesystem::exists(status)     ? "it is not a plain file"
                                                                : "no such file";
        throw LoadError(referrer, pointer, "cannot read " + quotedInput(file) + ": " + why);
    }
    std::ifstream in(path, std::ios::binary);
    std::string text;
    char chunk[1 << 16];
    for (std::streamsize got; (got = in.rdbuf()->sgetn(chunk, sizeof chunk)) > 0;) {
        text.append(chunk, static_cast<std::size_t>(got));
    }
    // A failed open leaves the stream bad and the loop reads nothing, so this tells an unreadable
    // file from an empty one, which returns empty text.
    if (!in.good() && !in.eof()) {
        throw LoadError(referrer, pointer, "cannot read " + quotedInput(file));
    }
    return text;
}

// Checks the outer shape only; keys decides which sections the file may have. Later code iterates
// over templates and objects without testing them, so this must run first. Mixers and levels have
// checks of their own.
void checkTopLevel(const Json& json, const std::string& file, const std::set<std::string>& keys) {
    if (!json.is_object()) {
        throw LoadError(file, "/", "expected a JSON object at the top of the file");
    }
    for (const auto& [key, value] : json.items()) {
        if (!keys.count(key)) {
            throw LoadError(file, "/" + key, "unknown key " + quotedInput(key));
        }
    }
    if (json.contains("templates") && !json["templates"].is_object()) {
        throw LoadError(file, "/templates", "expected an object of named templates");
    }
    if (json.contains("objects") && !json["objects"].is_array()) {
        throw LoadError(file, "/objects", "expected an array of object descriptions");
    }
    if (json.contains("idea") && !json["idea"].is_string()) {
        throw LoadError(file, "/idea", "expected a short text");
    }
}

void checkMixers(const Json& json, const std::string& file) {
    if (!json.contains("mixers")) {
        return;
    }
    const Json& mixers = json["mixers"];
    if (!mixers.is_object()) {
        throw LoadError(file, "/mixers", "expected an object of mixers");
    }
    for (const auto& [name, parameters] : mixers.items()) {
        if (!parameters.is_object()) {
            throw LoadError(file, "/mixers/" + name,
                            "expected an object of exposed parameters and their groups");
        }
        for (const auto& [parameter, group] : parameters.items()) {
            if (!group.is_string()) {
                throw LoadError(file, "/mixers/" + name + "/" + parameter,
                                "expected a group name, got " + describe(group));
            }
        }
    }
}

// The templates a description instantiates, its own and its children's.
void templatesUsed(const Json& desc, std::set<std::string>& used) {
    if (!desc.is_object()) {
        return;
    }
    if (desc.contains("template") && desc["template"].is_string()) {
        used.insert(desc["template"].get<std::string>());
    }
    if (desc.contains("children") && desc["children"].is_array()) {
        for (const Json& child : desc["children"]) {
            templatesUsed(child, used);
        }
    }
}

// A template that contains itself, directly or through others, would never finish building.
void checkTemplateCycles(const std::map<std::string, std::pair<const Json*, std::string>>& all) {
    std::map<std::string, int> state;  // 1 on the path being walked, 2 done
    std::function<void(const std::string&, const std::string&)> visit =
        [&](const std::string& name, const std::string& from) {
            auto found = all.find(name);
            // A finished template is not walked again, so one shared by several others is neither
            // repeated nor taken for a cycle.
            if (found == all.end() || state[name] == 2) {
                return;
            }
            // If A uses B and B uses A, the walk marks A, then B, then meets A still marked 1. The
            // message names A as containing itself, and the pointer is "/templates/B", where the
            // closing step of the loop is written.
            if (state[name] == 1) {
                throw LoadError(all.at(from).second, "/templates/" + from,
                                "template " + quotedInput(name) + " contains itself");
            }
            state[name] = 1;
            std::set<std::string> used;
            templatesUsed(*found->second.first, used);
            for (const std::string& inner : used) {
                visit(inner, name);
            }
            state[name] = 2;
        };
    for (const auto& [name, desc] : all) {
        visit(name, name);
    }
}

// Names are gathered from every part before any description is checked, so a part may use a
// template from a later one. The cycle check comes last, when each description is known to be well
// formed.
void checkParts(const std::vector<SceneFile::Part>& parts, const TypeRegistry& types) {
    std::set<std::string> templates;
    for (const auto& part : parts) {
        for (const auto& [name, desc] : section(part.json, "templates", kNoObjects).items()) {
            templates.insert(name);
        }
    }
    std::map<std::string, std::pair<const Json*, std::string>> described;
    for (const auto& part : parts) {
        for (const auto& [name, desc] : section(part.json, "templates", kNoObjects).items()) {
            // A repeated name keeps the description of the last part, the same choice decode()
            // makes. The stored pointers reach into parts, which must not change while the map is
            // in use.
            described[name] = {&desc, part.file};
        }
    }
    for (const auto& part : parts) {
        Checker checker(types, part.file, templates);
        for (const auto& [name, desc] : section(part.json, "templates", kNoObjects).items()) {
            checker.object(desc, "/templates/" + name);
        }
        const Json& objects = section(part.json, "objects", kNoList);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            checker.object(objects[i], "/objects/" + std::to_string(i));
        }
    }
    checkTemplateCycles(described);
}

}  // namespace

// Turns a path written in a data file into a real one and makes sure it stays under dataDir, first
// by its spelling and then by where links lead. The file need not exist: weakly_canonical resolves
// as much as is there, and a missing file is left for the reader to report.
std::filesystem::path assetPath(const std::filesystem::path& dataDir, const std::string& relative,
                                const std::string& file, const std::string& pointer) {
    const std::filesystem::path asked(relative);
    if (relative.empty() || asked.is_absolute()) {
        throw LoadError(
            file, pointer,
            "asset path " + quotedInput(relative) + " must be relative to the data folder");
    }
    // Any ".." is refused, even in "a/../b", which would stay inside.
    for (const auto& part : asked) {
        if (part == "..") {
            throw LoadError(file, pointer,
                            "asset path " + quotedInput(relative) + " escapes the data folder");
        }
    }
    std::error_code error;
    const auto root = std::filesystem::weakly_canonical(dataDir, error);
    const auto full = std::filesystem::weakly_canonical(dataDir / asked, error);
    if (error) {
        // Most often a link that leads to itself, or round through others back to itself.
        throw LoadError(
            file, pointer,
            "asset path " + quotedInput(relative) + " cannot be followed (" +
                (error.value() == ELOOP ? std::string("a link that leads back to itself")
                                        : error.message()) +
                ")");
    }
    // The paths are compared part by part, not as text, so with root "/srv/data" the path
    // "/srv/data-old/a" differs at "data" and is refused. rootEnd reaches the end just when the
    // whole root is a prefix of full.
    const auto [rootEnd, unused] =
        std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    if (rootEnd != root.end()) {
        throw LoadError(file, pointer,
                        "asset path " + quotedInput(relative) + " leads through a link to " +
                            quotedInput(full.string()) + ", outside the data folder " +
                            quotedInput(root.string()));
    }
    return full;
}

struct SceneFile::Decoded {
    // Kept along with the plans because these point at keys and values inside the parts' JSON.
    std::shared_ptr<const std::vector<Part>> parts;
    // The registry and its revision at decoding time; build() compares both, since plans hold
    // pointers to that registry's types and fields.
    const TypeRegistry* types = nullptr;
    std::size_t typesRevision = 0;
    // Each part's templates in file order, as the runtime is given them.
    std::vector<std::vector<std::shared_ptr<const TemplateDesc>>> templates;
    struct Top {
        std::size_t part;
        std::string pointer;
        std::shared_ptr<const ObjectPlan> plan;
    };
    std::vector<Top> objects;
};

namespace {

// Decodes every template and object of checked parts. A template named in several parts is
// the last one's, as for the runtime that is given them in order.
// `checked`: checked against this registry, so every field is taken as it stands.
std::shared_ptr<const SceneFile::Decoded> decode(
    std::shared_ptr<const std::vector<SceneFile::Part>> parts, const TypeRegistry& types,
    bool checked) {
    auto decoded = std::make_shared<SceneFile::Decoded>();
    decoded->types = &types;
    decoded->typesRevision = types.revision();
    struct Written {
        std::shared_ptr<TemplateDesc> desc;
        const Json* description;
    };
    // All templates in file order, repeated names included; byName leads to the last of a name, as
    // later parts overwrite the index. The list is complete before any planning starts, so
    // references into it stay valid while planning nests.
    std::vector<Written> written;
    std::unordered_map<std::string, std::size_t> byName;
    for (const SceneFile::Part& part : *parts) {
        auto& ofPart = decoded->templates.emplace_back();
        for (const auto& [name, desc] : section(part.json, "templates", kNoObjects).items()) {
            auto made = std::make_shared<TemplateDesc>();
            made->name = name;
            made->file = part.file;
            made->pointer = "/templates/" + name;
            // Each template holds on to the parts, because its plan points into their JSON and the
            // runtime may keep the template after the scene file is gone.
            made->source = parts;
            ofPart.push_back(made);
            byName[name] = written.size();
            written.push_back({std::move(made), &desc});
        }
    }
    // The lookup needs the planner that is built from it, so it goes through this pointer, set
    // before the first plan is asked for.
    ObjectPlanner* planner = nullptr;
    // Each template is decoded once, when first named; the check has ruled out cycles.
    const auto trust = checked ? ObjectPlanner::Fields::Checked : ObjectPlanner::Fields::Unchecked;
    ObjectPlanner decoder(types, trust, [&](const std::string& name) -> const TemplateDesc* {
        const auto found = byName.find(name);
        if (found == byName.end()) {
            return nullptr;
        }
        Written& named = written[found->second];
        // If A uses B, planning A looks up B and plans it here first; later lookups reuse that
        // plan. A cycle would recurse without end.
        if (!named.desc->plan) {
            named.desc->plan = planner->plan(*named.description);
        }
        return named.desc.get();
    });
    planner = &decoder;
    // Covers templates nothing has named so far, and those hidden by a later one of the same name,
    // which the lookup cannot reach.
    for (Written& each : written) {
        if (!each.desc->plan) {
            each.desc->plan = decoder.plan(*each.description);
        }
    }
    for (std::size_t p = 0; p < parts->size(); ++p) {
        const Json& objects = section((*parts)[p].json, "objects", kNoList);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            decoded->objects.push_back(
                {p, "/objects/" + std::to_string(i), decoder.plan(objects[i])});
        }
    }
    // Moved last, since the loops above read through it; moving the shared pointer leaves the JSON
    // where the plans point.
    decoded->parts = std::move(parts);
    return decoded;
}

}  // namespace

const std::vector<SceneFile::Part>& SceneFile::parts() const {
    static const std::vector<Part> none;
    return decoded_ ? *decoded_->parts : none;
}

SceneFile SceneFile::parse(const std::string& file, const std::string& text,
                           const TypeRegistry& types) {
    auto parts = std::make_shared<std::vector<Part>>();
    Json json = parseJson(file, text);
    checkTopLevel(json, file, kSceneKeys);
    checkMixers(json, file);
    parts->push_back({file, std::move(json)});
    checkParts(*parts, types);
    return SceneFile(decode(std::move(parts), types, true));
}

SceneFile SceneFile::read(const std::filesystem::path& dataDir, const std::string& relative,
                          const TypeRegistry& types) {
    return read(dataDir, relative, types, nullptr);
}

SceneFile SceneFile::read(const std::filesystem::path& dataDir, const std::string& relative,
                          const TypeRegistry& types, const LevelFilter& wanted) {
    auto parts = std::make_shared<std::vector<Part>>();
    const auto mainPath = assetPath(dataDir, relative, relative, "/");
    Json json = parseJson(relative, readText(mainPath, relative, "/", relative));
    checkTopLevel(json, relative, kSceneKeys);
    checkMixers(json, relative);
    // Copied out, because json is moved into parts before the levels are read.
    Json levels = json.value("levels", Json::array());
    if (!levels.is_array()) {
        throw LoadError(relative, "/levels", "expected an array of level file paths");
    }
    parts->push_back({relative, std::move(json)});
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string at = "/levels/" + std::to_string(i);
        if (!levels[i].is_string()) {
            throw LoadError(relative, at, "expected a level file path, got " + describe(levels[i]));
        }
        const std::string levelFile = levels[i].get<std::string>();
        // A level not wanted is neither looked for nor opened. It becomes a part with one inactive
        // object named after its file, "levels/bridge.json" giving "bridge", so level i still is
        // part i + 1.
        if (wanted && !wanted(parts->front().json, levelFile)) {
            // Read only when played: a long level list costs nothing until then, and a broken
            // file troubles only the level it holds.
            Json standIn = {
                {"objects",
                 Json::array({{{"name", std::filesystem::path(levelFile).stem().string()},
                               {"active", false}}})}};
            parts->push_back({levelFile, std::move(standIn)});
            continue;
        }
        const auto path = assetPath(dataDir, levelFile, relative, at);
        Json level = parseJson(levelFile, readText(path, levelFile, at, relative));
        checkTopLevel(level, levelFile, kLevelKeys);
        parts->push_back({levelFile, std::move(level)});
    }
    checkParts(*parts, types);
    return SceneFile(decode(std::move(parts), types, true));
}

void SceneFile::build(ComponentLinks& links) const {
    if (!decoded_) {
        return;
    }
    // A local share keeps the decoded data alive through the build and lets a fresh decoding
    // replace it here without touching the member.
    std::shared_ptr<const Decoded> decoded = decoded_;
    // Decoded against another registry, or one that changed since: decode again for this one.
    if (decoded->types != &links.types() || decoded->typesRevision != links.types().revision()) {
        // The JSON is reused, not read again. It was checked against another state of the
        // registry, so fields that no longer fit are left out instead of taken as they stand.
        decoded = decode(decoded->parts, links.types(), false);
    }
    const std::vector<Part>& parts = *decoded->parts;
    // Templates and mixers of all parts go in before any object is built, since the builder's
    // findTemplate() and findMixer() answer at once and do not wait for resolve() as object
    // references do.
    for (std::size_t p = 0; p < parts.size(); ++p) {
        for (const auto& desc : decoded->templates[p]) {
            links.addTemplate(Template{desc});
        }
        for (const auto& [name, parameters] :
             section(parts[p].json, "mixers", kNoObjects).items()) {
            AudioMixer& mixer = links.addMixer(name);
            for (const auto& [parameter, group] : parameters.items()) {
                mixer.expose(parameter, group.get<std::string>());
            }
        }
    }
    // One builder serves all parts and resolve() runs after the last object, so a reference may
    // lead to an object in any part.
    SceneBuilder builder(links);
    for (const Decoded::Top& top : decoded->objects) {
        builder.build(*top.plan, top.plan->builtName(), SceneObject{}, parts[top.part].file,
                      top.pointer);
    }
    const auto issues = builder.resolve();
    if (!issues.empty()) {
        throw LoadError(issues.front().file, issues.front().pointer, issues.front().message);
    }
}

}  // namespace dw
