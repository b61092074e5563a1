/*
 * Answers questions about the running game by searching the live scene on each call; only the
 * runtime reference is kept. Most answers follow one chain: the manager gives the index of the
 * shown level, that gives the level object, and the board or snow ground is searched below it.
 * When a link is missing, the later calls return null or empty values instead of failing, so the
 * probe can be used before a level is up.
 */
#include "app/lib/LevelProbe.h"

#include "level/LevelStart.h"
#include "level/ManagerLevels.h"
#include "level/PlayerPrefsManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "snow/SnowGround.h"

namespace dw {

namespace {

// Depth first with the root itself included, so a component on the root wins over one on a child.
template <class T>
T* findBelow(SceneObject root) {
    if (auto* found = root.get<T>()) {
        return found;
    }
    for (const SceneObject& child : root.children()) {
        if (auto* found = findBelow<T>(child)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

// Takes the first manager among the scene's objects, or null when there is none.
ManagerLevels* LevelProbe::manager() const {
    for (const SceneObject& object : runtime_.scene().objects()) {
        if (auto* found = object.get<ManagerLevels>()) {
            return found;
        }
    }
    return nullptr;
}

std::optional<int> LevelProbe::shownLevel() const {
    const ManagerLevels* levels = manager();
    if (!levels || !levels->object().active()) {
        return std::nullopt;
    }
    // One level object may stand at several entries; the saved index says which one it is.
    const auto saved = static_cast<std::size_t>(PlayerPrefsManager::level);
    // The sign is tested before the index is used: a saved -1 turns into a huge unsigned value. A
    // saved entry that is not active is passed over too.
    if (PlayerPrefsManager::level >= 0 && saved < levels->levels.size() &&
        levels->levels[saved].activeSelf()) {
        return static_cast<int>(saved);
    }
    // The saved index did not fit, so the first active entry counts. For an object listed twice
    // that is its earlier place.
    for (std::size_t i = 0; i < levels->levels.size(); ++i) {
        if (levels->levels[i].activeSelf()) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

SceneObject LevelProbe::shownLevelObject() const {
    const auto index = shownLevel();
    // An index exists only if a manager was found, so its pointer needs no second check. Without
    // an index the result is a handle to nothing, which callers test with alive.
    return index ? manager()->levels[static_cast<std::size_t>(*index)] : SceneObject{};
}

LevelStart* LevelProbe::board() const {
    const SceneObject level = shownLevelObject();
    return level.alive() ? findBelow<LevelStart>(level) : nullptr;
}

// The win window is asked first, so "win" is the answer should both be open. Without a manager the
// result is "none", as during play.
std::string LevelProbe::outcome() const {
    const ManagerLevels* levels = manager();
    if (!levels) {
        return "none";
    }
    if (levels->winWindow.active()) {
        return "win";
    }
    if (levels->loseWindow.active()) {
        return "lose";
    }
    return "none";
}

// Goes through the field list registered for the board's type, so a newly registered field appears
// without a change here. Fields without a reader or a value are left out.
nlohmann::ordered_json LevelProbe::boardFields() const {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    const LevelStart* found = board();
    const TypeInfo* type = runtime_.types().of<LevelStart>();
    if (!found || !type) {
        return fields;
    }
    for (const FieldInfo& field : type->fields) {
        if (field.read) {
            if (auto value = field.read(*found)) {
                fields[field.name] = *value;
            }
        }
    }
    return fields;
}

std::vector<std::string> LevelProbe::houseLabels() const {
    std::vector<std::string> texts;
    const LevelStart* found = board();
    if (!found) {
        return texts;
    }
    const Ref<RichLabel>* labels[] = {&found->textHouse1, &found->textHouse2, &found->textHouse3,
                                      &found->textHouse4};
    // Bounded by the four labels as well as by the player count. A missing label gives an empty
    // text, so the position still tells the house number.
    for (int slot = 0; slot < found->allPlayers && slot < 4; ++slot) {
        const RichLabel* label = labels[slot]->get();
        texts.push_back(label ? label->text : "");
    }
    return texts;
}

// Sums all four houses, whatever the player count: counts 1, 2, 0, 0 and needs 2, 3, 0, 0 give
// "3/5". Without a board the text is empty.
std::string LevelProbe::totals() const {
    const LevelStart* b = board();
    if (!b) {
        return "";
    }
    const int count = b->finish1Count + b->finish2Count + b->finish3Count + b->finish4Count;
    const int needs = b->finish1Needs + b->finish2Needs + b->finish3Needs + b->finish4Needs;
    return std::to_string(count) + "/" + std::to_string(needs);
}

// Includes labels on inactive objects, unlike shownPanels, which asks for active ones.
nlohmann::ordered_json LevelProbe::labels() const {
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    for (const SceneObject& object : runtime_.scene().objects()) {
        if (const auto* label = object.get<Label>()) {
            texts[object.path()] = label->text;
        }
    }
    return texts;
}

std::vector<std::string> LevelProbe::shownPanels() const {
    std::vector<std::string> shown;
    for (const SceneObject& object : runtime_.scene().objects()) {
        if (object.get<Panel>() && object.active()) {
            shown.push_back(object.path());
        }
    }
    return shown;
}

}  // namespace dw

namespace dw {

SnowGround* LevelProbe::snowGround() const {
    const SceneObject level = shownLevelObject();
    return level.alive() ? findBelow<SnowGround>(level) : nullptr;
}

// The same keys are present without a snow ground, with false, zeros and an empty list, so readers
// of the report need no special case.
nlohmann::ordered_json LevelProbe::snow() const {
    nlohmann::ordered_json result = nlohmann::ordered_json::object();
    const SnowGround* ground = snowGround();
    result["on"] = ground ? ground->on : false;
    result["block"] = ground ? ground->block() : 0;
    nlohmann::ordered_json trackers = nlohmann::ordered_json::array();
    if (ground) {
        for (const FootInfo& tracker : ground->snowGroundAdvance) {
            trackers.push_back({{"stamps", tracker.posList.size()}});
        }
    }
    result["trackers"] = trackers;
    result["path_texels"] = ground ? runtime_.headlessGpu().litTexels(ground->pathTexture()) : 0;
    return result;
}

}  // namespace dw
