/*
 * Reads the level manager's data out of a scene's JSON and works out which level objects can
 * appear on load. LevelList::of collects the files and the manager's entries,
 * filesNamedAfterLevels compares the two, and levelsShownFrom turns a saved index into the name of
 * one entry.
 */
#include "app/lib/PlayedLevels.h"

#include <algorithm>
#include <filesystem>

namespace dw {

namespace {

// Searches depth first, an object's own components before its children, and returns the first
// match. The pointer leads into the caller's JSON and is good only as long as that lives.
const Json* managerFields(const Json& objects) {
    if (!objects.is_array()) {
        return nullptr;
    }
    for (const Json& object : objects) {
        if (!object.is_object()) {
            continue;
        }
        if (object.contains("components") && object["components"].is_object() &&
            object["components"].contains("ManagerLevels")) {
            return &object["components"]["ManagerLevels"];
        }
        if (object.contains("children")) {
            if (const Json* found = managerFields(object["children"])) {
                return found;
            }
        }
    }
    return nullptr;
}

int intField(const Json& fields, const char* name) {
    return fields.contains(name) && fields[name].is_number_integer() ? fields[name].get<int>() : 0;
}

}  // namespace

LevelList LevelList::of(const Json& scene) {
    LevelList list;
    if (!scene.is_object()) {
        return list;
    }
    if (scene.contains("levels") && scene["levels"].is_array()) {
        for (const Json& file : scene["levels"]) {
            if (file.is_string()) {
                list.files.push_back(file.get<std::string>());
            }
        }
    }
    const Json* fields = scene.contains("objects") ? managerFields(scene["objects"]) : nullptr;
    if (!fields || !fields->is_object() || !fields->contains("levels") ||
        !(*fields)["levels"].is_array()) {
        return list;
    }
    for (const Json& entry : (*fields)["levels"]) {
        if (!entry.is_string()) {
            // Entries read before the bad one stay in the list, but found stays false: look at it
            // before trusting the rest.
            return list;
        }
        list.entries.push_back(entry.get<std::string>());
    }
    list.lastLevel = intField(*fields, "lastLevel");
    list.nextCircleLevel = intField(*fields, "nextCircleLevel");
    list.found = true;
    return list;
}

bool LevelList::filesNamedAfterLevels() const {
    if (!found) {
        return false;
    }
    std::set<std::string> stems;
    for (const std::string& file : files) {
        // Two files with one stem, such as a/Level05.json and b/Level05.json, make the name
        // ambiguous, so the answer is no.
        if (!stems.insert(std::filesystem::path(file).stem().string()).second) {
            return false;
        }
    }
    return std::all_of(entries.begin(), entries.end(),
                       [&](const std::string& entry) { return stems.count(entry) > 0; });
}

std::set<std::string> levelsShownFrom(const LevelList& list, int savedLevel, bool firstRun) {
    const auto valid = [&](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < list.entries.size();
    };
    int shown = firstRun ? 1 : savedLevel;
    if (!valid(shown)) {
        // With 12 entries, a saved index of 40 and nextCircleLevel 3, entry 3 is taken. An empty
        // list has no valid index and gives an empty set.
        for (const int candidate : {list.nextCircleLevel, 1, 0}) {
            if (valid(candidate)) {
                shown = candidate;
                break;
            }
        }
    }
    std::set<std::string> names;
    if (valid(shown)) {
        names.insert(list.entries[static_cast<std::size_t>(shown)]);
    }
    return names;
}

}  // namespace dw
