#include "app/lib/Autoplay.h"

#include "platform/scene/TypeRegistry.h"

namespace dw {

namespace {

constexpr float kDrawSpeed = 6.0f;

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

nlohmann::json trailSteps(const Json& trail, const std::string& file, const std::string& at) {
    if (!trail.is_object() || !trail.contains("leader") || !trail["leader"].is_string() ||
        !trail.contains("path") || !trail["path"].is_array() || trail["path"].empty()) {
        throw LoadError(file, at, "expected {\"leader\": name, \"path\": [[x, z], ...]}");
    }
    nlohmann::json path = nlohmann::json::array();
    for (std::size_t i = 0; i < trail["path"].size(); ++i) {
        const Json& point = trail["path"][i];
        if (!field_kinds::isVec(point, 2)) {
            throw LoadError(file, at + "/path/" + std::to_string(i), "expected a point [x, z]");
        }
        path.push_back({point[0].get<float>(), point[1].get<float>()});
    }
    return nlohmann::json::array({{{"press", trail["leader"].get<std::string>()}},
                                  {{"drag", path}, {"speed", kDrawSpeed}},
                                  {{"release", true}},
                                  {{"wait", 0.5}}});
}

}  // namespace

std::optional<nlohmann::json> Autoplay::script(const SceneFile& file, const std::string& levelName,
                                               float frameDt) {
    std::string where;
    const Json* solution = findSolution(file, levelName, where);
    if (!solution) {
        return std::nullopt;
    }
    if (!solution->is_object() || !solution->contains("trails") ||
        !(*solution)["trails"].is_array()) {
        throw LoadError(where, "/solution", "expected {\"trails\": [...]}");
    }
    nlohmann::json steps = nlohmann::json::array();
    const Json& trails = (*solution)["trails"];
    for (std::size_t i = 0; i < trails.size(); ++i) {
        for (const auto& step :
             trailSteps(trails[i], where, "/solution/trails/" + std::to_string(i))) {
            steps.push_back(step);
        }
    }
    steps.push_back({{"wait_until", "outcome"}, {"timeout", 90}});
    return nlohmann::json{{"frame_dt", frameDt}, {"steps", steps}};
}

}  // namespace dw
