/*
 * Checks the JSON form of a list of foot trackers and fills the trackers from it. `check` passes
 * each field to `checkEntry` and returns the first problem with its place in the list; `assign`
 * tests nothing itself, so it relies on a value that `check` has accepted. Plain fields are copied
 * at once, while object handles are filled in by callbacks handed to the context.
 */
#include "snow/FootInfoForm.h"

#include <string>

#include "snow/FootprintShapes.h"

namespace dw {

namespace {

// The offending value as text for a message, cut to at most 40 characters: 37 of its own and three
// dots.
std::string got(const Json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

std::string shapeList() {
    std::string list;
    for (const std::string& name : FootprintShapes::names()) {
        list += (list.empty() ? "\"" : ", \"") + name + "\"";
    }
    return list;
}

// Returns the problem with one field, or nothing if it is fine. Each branch tests the type before
// reading the value, so `get` runs only on a value of the right kind. Fields that are absent never
// get here and so are no error.
std::optional<std::string> checkEntry(const std::string& key, const Json& value) {
    // Null is accepted and leaves the handle unset; a tracker whose `attachObject` was never set
    // counts its probe as low.
    if (key == "targetObject" || key == "attachObject") {
        if (!value.is_string() && !value.is_null()) {
            return "expected an object path, got " + got(value);
        }
    } else if (key == "snowShape") {
        if (!value.is_string() || !FootprintShapes::known(value.get<std::string>())) {
            return "expected a footprint image (" + shapeList() + "), got " + got(value);
        }
    } else if (key == "attachOffsetY" || key == "pathScale") {
        if (!value.is_number()) {
            return "expected a number, got " + got(value);
        }
    } else if (key == "snowInterval") {
        // 0 is allowed and makes a stamp due on every frame.
        if (!value.is_number() || value.get<float>() < 0.0f) {
            return "expected an interval of 0 seconds or more, got " + got(value);
        }
    } else if (key == "snowMeltTime") {
        // Stamps shrink by their age over the melt time: it must be more than zero.
        if (!value.is_number() || !(value.get<float>() > 0.0f)) {
            return "expected a melt time of more than 0, got " + got(value);
        }
    } else if (key == "snowMelt") {
        if (!value.is_boolean()) {
            return "expected a boolean, got " + got(value);
        }
    } else if (key == "boundScale") {
        if (!field_kinds::isVec(value, 2)) {
            return "expected an array of 2 numbers, got " + got(value);
        }
    } else if (key == "maxStamps") {
        if (!field_kinds::isInt32(value) || value.get<std::int64_t>() < 1 ||
            value.get<std::int64_t>() > FootInfo::kMostStamps) {
            return "expected a whole number of stamps, 1 to " +
                   std::to_string(FootInfo::kMostStamps) + ", got " + got(value);
        }
    } else {
        return "unknown field \"" + key + "\" of a foot tracker";
    }
    return std::nullopt;
}

void resolve(FieldContext& context, const Json& path, std::function<void(SceneObject)> apply) {
    if (path.is_string()) {
        context.resolveObject(path.get<std::string>(), std::move(apply), typeid(void));
    }
}

}  // namespace

// Stops at the first problem. The issue's path is the index and then the field, so a bad
// `snowMelt` in the third tracker is reported at "/2/snowMelt".
std::optional<FieldIssue> FootInfoForm::check(const Json& value) {
    if (!value.is_array()) {
        return FieldIssue{"", std::string{"expected "} + kExpected + ", got " + got(value)};
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = "/" + std::to_string(i);
        if (!value[i].is_object()) {
            return FieldIssue{
                at, "expected a foot tracker (an object of its fields), got " + got(value[i])};
        }
        for (const auto& [key, entry] : value[i].items()) {
            if (std::optional<std::string> problem = checkEntry(key, entry)) {
                return FieldIssue{at + "/" + key, *problem};
            }
        }
    }
    return std::nullopt;
}

void FootInfoForm::assign(std::vector<FootInfo>& trackers, const Json& value,
                          FieldContext& context) {
    // Every tracker starts from a fresh `FootInfo`, so stamps and settings from an earlier list
    // are gone, and the reads below fall back on the class's own defaults for absent fields.
    trackers.assign(value.size(), FootInfo{});
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Json& entry = value[i];
        FootInfo& tracker = trackers[i];
        tracker.snowShapeName = entry.value("snowShape", std::string{});
        tracker.attachOffsetY = entry.value("attachOffsetY", tracker.attachOffsetY);
        tracker.snowInterval = entry.value("snowInterval", tracker.snowInterval);
        tracker.snowMelt = entry.value("snowMelt", tracker.snowMelt);
        tracker.snowMeltTime = entry.value("snowMeltTime", tracker.snowMeltTime);
        tracker.pathScale = entry.value("pathScale", tracker.pathScale);
        tracker.maxStamps = entry.value("maxStamps", tracker.maxStamps);
        if (entry.contains("boundScale")) {
            tracker.boundScale = field_kinds::vec2(entry["boundScale"]);
        }
        // The callbacks hold the list and an index instead of a reference to the tracker, so they
        // still find it if the vector moves its storage. The vector object itself must stay where
        // it is, with its entries in the same order, until the context has resolved the paths.
        std::vector<FootInfo>* list = &trackers;
        if (entry.contains("targetObject")) {
            resolve(context, entry["targetObject"],
                    [list, i](SceneObject o) { (*list)[i].targetObject = o; });
        }
        if (entry.contains("attachObject")) {
            resolve(context, entry["attachObject"],
                    [list, i](SceneObject o) { (*list)[i].attachObject = o; });
        }
    }
}

}  // namespace dw
