/*
 * Reads the solution stored in a level's JSON and turns it into the steps of an input script. Data
 * goes from findSolution through readTrail into a LevelSolution, and from there to the script
 * overload that takes trails. A level without a solution gives nullopt all the way up, while a
 * malformed one throws with the file and the JSON pointer of the fault.
 */
#include "app/lib/Autoplay.h"

#include "platform/json/JsonError.h"
#include "platform/json/JsonFields.h"

namespace dw {

namespace {

// The speed written into every drag step.
constexpr float kDrawSpeed = 6.0f;
// Far longer than the slowest walk of a level.
constexpr float kOutcomeTimeout = 90.0f;

// The first part with both keys and an object of this name wins. The result points into that
// part's JSON, so it must not outlive it, and `where` is written only on success.
const Json* findSolution(const SceneFile& file, const std::string& levelName, std::string& where) {
    for (const SceneFile::Part& part : file.parts()) {
        const Json& json = part.json;
        if (!json.contains("solution") || !json.contains("objects")) {
            continue;
        }
        for (const Json& object : json["objects"]) {
            if (object.value("name", std::string{}) == levelName) {
                where = part.file;
                return &json["solution"];
            }
        }
    }
    return nullptr;
}

// `at` is the JSON pointer of this trail. Point 2 of the first trail is thus reported at
// /solution/trails/0/path/2. An empty path is refused, since a drag needs somewhere to go.
DrawnTrail readTrail(const Json& trail, const std::string& file, const std::string& at) {
    if (!trail.is_object() || !trail.contains("leader") || !trail["leader"].is_string() ||
        !trail.contains("path") || !trail["path"].is_array() || trail["path"].empty()) {
        throw LoadError(file, at, "expected {\"leader\": name, \"path\": [[x, z], ...]}");
    }
    DrawnTrail drawn{trail["leader"].get<std::string>(), {}};
    const JsonFieldReader reader(file);
    try {
        for (std::size_t i = 0; i < trail["path"].size(); ++i) {
            drawn.path.push_back(
                reader.groundPoint(trail["path"][i], at + "/path/" + std::to_string(i)));
        }
    } catch (const JsonError& error) {
        // Rethrown as LoadError with the same details, so a bad point reaches the caller as the
        // same type as the other faults here.
        throw LoadError(error.file, error.pointer, error.message);
    }
    return drawn;
}

}  // namespace

std::optional<LevelSolution> Autoplay::solution(const SceneFile& file,
                                                const std::string& levelName) {
    LevelSolution solution;
    const Json* found = findSolution(file, levelName, solution.file);
    if (!found) {
        return std::nullopt;
    }
    const std::string& where = solution.file;
    if (!found->is_object() || !found->contains("trails") || !(*found)["trails"].is_array()) {
        throw LoadError(where, "/solution", "expected {\"trails\": [...]}");
    }
    // Refusing unknown keys keeps a misspelt needsBentRoutes from passing silently as false.
    for (const auto& [key, value] : found->items()) {
        if (key != "trails" && key != "needsBentRoutes") {
            throw LoadError(where, "/solution/" + key, "unknown key " + quotedInput(key));
        }
    }
    if (found->contains("needsBentRoutes")) {
        const Json& bent = (*found)["needsBentRoutes"];
        if (!bent.is_boolean()) {
            throw LoadError(where, "/solution/needsBentRoutes", "expected true or false");
        }
        solution.needsBentRoutes = bent.get<bool>();
    }
    const Json& trails = (*found)["trails"];
    for (std::size_t i = 0; i < trails.size(); ++i) {
        solution.trails.push_back(
            readTrail(trails[i], where, "/solution/trails/" + std::to_string(i)));
    }
    return solution;
}

// Each trail becomes four steps: press, drag, release and a wait of 0.5. Two trails therefore give
// eight steps, or nine with the final wait for the outcome.
nlohmann::json Autoplay::script(const std::vector<DrawnTrail>& trails, float frameDt,
                                bool waitForOutcome) {
    nlohmann::json steps = nlohmann::json::array();
    for (const DrawnTrail& trail : trails) {
        nlohmann::json path = nlohmann::json::array();
        for (const Vec2& point : trail.path) {
            // Two numbers in braces become a JSON array, here [x, z], as the point's y holds the
            // ground z.
            path.push_back({point.x, point.y});
        }
        steps.push_back({{"press", trail.leader}});
        steps.push_back({{"drag", path}, {"speed", kDrawSpeed}});
        steps.push_back({{"release", true}});
        steps.push_back({{"wait", 0.5}});
    }
    if (waitForOutcome) {
        steps.push_back({{"wait_until", "outcome"}, {"timeout", kOutcomeTimeout}});
    }
    return nlohmann::json{{"frame_dt", frameDt}, {"steps", steps}};
}

std::optional<nlohmann::json> Autoplay::script(const SceneFile& file, const std::string& levelName,
                                               float frameDt) {
    // A solution with an empty trails list still yields a script, one that only waits for the
    // outcome.
    const auto found = solution(file, levelName);
    if (!found) {
        return std::nullopt;
    }
    return script(found->trails, frameDt);
}

}  // namespace dw
