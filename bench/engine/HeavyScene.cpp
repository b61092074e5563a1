/*
 * Writes a crowded level as JSON, runs it in a real game session and drives it frame by frame for
 * the benchmarks. The constructor puts a changed scene file and the level file in a temporary
 * folder and only then opens a session on them. A restart shows the level, finds the board and the
 * followers, lays the loops of dots and runs until the followers walk; `frame()`, `framesLeft()`
 * and `steady()` rely on what it has set up. Object names tie the JSON to the later lookups, so a
 * name changed on one side must change on the other.
 */
#include "HeavyScene.h"

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "AllocationCounter.h"
#include "crowd/MouseNaviEnemy.h"
#include "level/LevelStart.h"
#include "level/SlotTable.h"
#include "paths/DrawingController.h"
#include "platform/scene/Camera.h"

namespace dw {

namespace {

using FileJson = nlohmann::json;

constexpr float kTurn = 6.2831853f;
// Used only to work out how long a loop lasts. The level file sets no speed, so this must match
// the speed at which the leaders really walk, or `framesLeft()` is wrong.
constexpr float kWalkSpeed = 2.0f;
constexpr float kLeaderHeight = 0.15f;
// Follower `i` gets a `timeSpawn` of 0.45 * (i + 1), so ten followers get 0.45 up to 4.5 and no
// two of one leader share a value.
constexpr float kFollowerDelay = 0.45f;
constexpr int kStickmenPerLoop = 3;
constexpr const char* kLevel = "Heavy";

// Slots count from 1, which gives radii of 6, 8, 10 and 12. `framesLeft()` depends on slot 1
// having the shortest loop.
float loopRadius(int slot) {
    return 4.0f + 2.0f * static_cast<float>(slot);
}

// Each leader starts a quarter turn on from the one before.
float startAngle(int slot) {
    return kTurn * 0.25f * static_cast<float>(slot - 1);
}

// The height defaults to 0, as the houses and the camera ray use it; leaders, dots and stickmen
// pass `kLeaderHeight`.
Vec3 onLoop(float radius, float angle, float height = 0.0f) {
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

FileJson at(Vec3 position) {
    return FileJson::array({position.x, position.y, position.z});
}

// The level is the root object `Heavy`, so its board is addressed as `Heavy/Board`, both inside
// the file and in the lookups after loading.
std::string path(const std::string& name) {
    return std::string(kLevel) + "/" + name;
}

// The first slot's components carry no number: slot 1 gives `MouseNavi`, slot 2 gives
// `MouseNavi2`.
std::string slotSuffix(int slot) {
    return slot == 1 ? "" : std::to_string(slot);
}

// Slots count from 1 but followers from 0: the first follower of leader 2 is `Follower2_0`.
std::string followerName(int slot, int index) {
    return "Follower" + std::to_string(slot) + "_" + std::to_string(index);
}

// Each house stands between two loops, never on its own slot's loop, so walkers pass through
// houses all the time without any of them going home.
struct HousePlace {
    float radius;
    float angle;
};
// In slot order. House 1 at radius 9 lies between the loops of 8 and 10 while leader 1 walks at 6;
// house 3 at 7 lies between 6 and 8 while leader 3 walks at 10. The angles fall halfway between
// the leaders' start angles. A change to `loopRadius()` means checking these again.
constexpr HousePlace kHouses[4] = {{9.0f, 0.125f * kTurn},
                                   {11.0f, 0.375f * kTurn},
                                   {7.0f, 0.625f * kTurn},
                                   {9.0f, 0.875f * kTurn}};

FileJson levelFile(const HeavyShape& shape) {
    FileJson children = FileJson::array();
    // `allPlayers` is the number that `restart()` waits for. `Manager` and the two window texts
    // have no level prefix because this level does not build them.
    FileJson board = {{"allPlayers", shape.leaders},
                      {"manager", "Manager"},
                      {"textWin", "Canvas/WinWindow/Box/TextWin"},
                      {"textLose", "Canvas/LoseWindow/Box/TextLose"}};
    FileJson hand = FileJson::object();
    for (int slot = 1; slot <= shape.leaders; ++slot) {
        const std::string n = std::to_string(slot);
        board["player" + n + "Obj"] = path("Player" + n);
        // The leader counts as well: 11 with ten followers.
        board["finish" + n + "Needs"] = 1 + shape.followersPerLeader;
        board["textHouse" + n] = path("HouseLabel" + n);
        hand["player" + n + "Obj"] = path("Player" + n);
        hand["player" + n + "Effect"] = "Select" + n;
    }
    children.push_back(
        {{"name", "Board"},
         {"components",
          {{"LevelStart", board}, {"AudioSource", {{"sound", "pickup"}, {"group", "pickup"}}}}}});
    children.push_back({{"template", "Hand"}, {"name", "Hand"}, {"components", {{"Hand", hand}}}});
    // Four houses whatever the number of leaders. The place table ends there too, so a fifth
    // leader would name a house that does not exist.
    for (int slot = 1; slot <= 4; ++slot) {
        const std::string n = std::to_string(slot);
        const HousePlace place = kHouses[slot - 1];
        children.push_back({{"template", "House" + n},
                            {"name", "House" + n},
                            {"position", at(onLoop(place.radius, place.angle))}});
    }
    for (int slot = 1; slot <= shape.leaders; ++slot) {
        const std::string n = std::to_string(slot);
        const Vec3 start = onLoop(loopRadius(slot), startAngle(slot), kLeaderHeight);
        FileJson enemies = FileJson::array();
        for (int i = 0; i < shape.followersPerLeader; ++i) {
            enemies.push_back(path(followerName(slot, i)));
        }
        const FileJson controller = {{"levelStart", path("Board")},
                                     {"dotPrefab", "Dot" + n},
                                     {"dotPrefabEnemy", "FollowerDot"},
                                     {"enemies", enemies},
                                     {"enemiesCount", shape.followersPerLeader},
                                     {"stickman", path("Player" + n + "/Figure")},
                                     {"stickmanAnimator", path("Player" + n + "/Figure")},
                                     {"build", path("House" + n)},
                                     {"effectTeleport", "Teleport" + n},
                                     {"effectDestroy", "Boom"},
                                     {"arrow", path("Arrow" + n)},
                                     {"hand", path("Hand")}};
        children.push_back({{"template", "Leader" + n},
                            {"name", "Player" + n},
                            {"position", at(start)},
                            {"components",
                             {{"MouseNavi" + slotSuffix(slot), controller},
                              {"NaviControl" + slotSuffix(slot), FileJson::object()}}}});
        children.push_back({{"template", "HouseLabel"},
                            {"name", "HouseLabel" + n},
                            {"components", {{"UiElement", {{"follow", path("House" + n)}}}}}});
        children.push_back({{"template", "Arrow" + n},
                            {"name", "Arrow" + n},
                            {"position", at(start + Vec3{0.0f, 1.35f, 0.0f})},
                            {"components", {{"Arrow", {{"player", path("Player" + n)}}}}}});
        // Followers are placed on the very spot where their leader starts; their differing
        // `timeSpawn` values are what sets them apart.
        for (int i = 0; i < shape.followersPerLeader; ++i) {
            children.push_back({{"template", "Follower" + n},
                                {"name", followerName(slot, i)},
                                {"position", at(start)},
                                {"components",
                                 {{"MouseNaviEnemy",
                                   {{"levelStart", path("Board")},
                                    {"playerObject", path("Player" + n)},
                                    {"timeSpawn", kFollowerDelay * static_cast<float>(i + 1)},
                                    {"effectTeleport", "Teleport" + n},
                                    {"effectDestroy", "Boom"}}}}}});
        }
        // Stickmen of the next slot stand on this loop: passed again and again, never
        // collected, as the stickmen of a slot that is not this leader's.
        const int owner = slot % shape.leaders + 1;
        // They stand a quarter, a half and three quarters of a turn on from the leader, which
        // leaves its starting point free. With four leaders the owner wraps round, so loop 4 gets
        // the stickmen of slot 1.
        for (int i = 0; i < kStickmenPerLoop; ++i) {
            const float angle = startAngle(slot) + kTurn * static_cast<float>(i + 1) / 4.0f;
            children.push_back({{"template", "Stickman" + std::to_string(owner)},
                                {"name", "Stickman" + n + "_" + std::to_string(i)},
                                {"position", at(onLoop(loopRadius(slot), angle, kLeaderHeight))},
                                {"components", {{"Stickman", {{"levelStart", path("Board")}}}}}});
        }
    }
    // Two foot trackers per leader, on its first and sixth follower, laying a melting stamp
    // every frame while the walk is on.
    FileJson trackers = FileJson::array();
    for (int slot = 1; slot <= shape.leaders; ++slot) {
        // With one to five followers there is no index 5, so the leader gets a single tracker.
        // Four leaders with ten followers each make eight trackers.
        for (const auto& [follower, foot] : {std::pair{0, "L"}, std::pair{5, "R"}}) {
            if (follower >= shape.followersPerLeader) {
                continue;
            }
            const std::string figure = path(followerName(slot, follower)) + "/Figure/";
            trackers.push_back({{"targetObject", figure + "Foot" + foot},
                                {"attachObject", figure + "Probe" + foot},
                                {"attachOffsetY", 0.03},
                                {"snowShape", "Boot"},
                                {"snowInterval", HeavyScene::kFrame},
                                {"snowMelt", true},
                                {"pathScale", 0.4}});
        }
    }
    // The trackers are gathered either way, but without `trails`, or with no followers to track,
    // the level gets no snow ground at all.
    if (shape.trails && !trackers.empty()) {
        children.push_back(
            {{"template", "SnowGround"},
             {"name", "Snow"},
             {"components",
              {{"SnowGround", {{"levelStart", path("Board")}, {"snowGroundAdvance", trackers}}}}}});
    }
    // The root starts inactive, and `restart()` runs frames until it has become active. `array()`
    // is spelled out because the JSON library can take a bare brace list for an object or for its
    // single element.
    return {{"objects",
             FileJson::array({{{"name", kLevel}, {"active", false}, {"children", children}}})}};
}

// Throws when the file cannot be opened, and the parser throws on malformed JSON, so a bad asset
// stops the setup here.
FileJson readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return FileJson::parse(in);
}

void writeJson(const std::filesystem::path& file, const FileJson& json) {
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the session is created.
    std::ofstream(file) << json.dump(1);
}

}  // namespace

// The process id and the sizes in the folder name keep parallel runs and different shapes apart.
// `trails` is not part of the name, so two scenes that differ only in it share a folder and must
// not live at the same time. Clearing the folder first drops whatever an earlier scene left in it.
HeavyScene::HeavyScene(HeavyShape shape)
    : shape_(shape),
      root_(std::filesystem::temp_directory_path() /
            ("driftwalk-heavy-" + std::to_string(::getpid()) + "-" + std::to_string(shape.leaders) +
             "-" + std::to_string(shape.followersPerLeader))) {
    std::filesystem::remove_all(root_);
    writeAssets();
    session_ = std::make_unique<GameSession>(
        SessionOptions{root_ / "data", root_ / "assets", std::optional<int>{1}});
}

HeavyScene::~HeavyScene() {
    // The session goes first, while its folder still exists; left to the member destructors, it
    // would outlive the folder.
    session_.reset();
    std::filesystem::remove_all(root_);
}

void HeavyScene::writeAssets() {
    // The shipped scene "Game" with its one level list swapped for the heavy level.
    FileJson game = readJson(defaultAssetsDir() / "scenes/Game.json");
    game["levels"] = FileJson::array({std::string("levels/") + kLevel + ".json"});
    // Taken by reference so that the edits land in `game`. `value()` gives an object without a
    // name an empty one instead of throwing.
    for (FileJson& object : game["objects"]) {
        if (object.value("name", "") == "Manager") {
            FileJson& manager = object["components"]["ManagerLevels"];
            // Both entries name the heavy level, so index 0 and index 1 lead to the same one.
            manager["levels"] = FileJson::array({kLevel, kLevel});
            manager["lastLevel"] = 1;
            manager["nextCircleLevel"] = 1;
        }
    }
    writeJson(root_ / "assets/scenes/Game.json", game);
    writeJson(root_ / "assets/levels" / (std::string(kLevel) + ".json"), levelFile(shape_));
}

void HeavyScene::restart() {
    session_->start();
    Runtime& runtime = session_->runtime();
    SceneObject level = runtime.scene().find(kLevel);
    // At most 200 frames, two seconds of game time. They call the runtime directly, so they cast
    // no camera ray and are not counted.
    for (int i = 0; i < 200 && !level.active(); ++i) {
        runtime.frame(kFrame);
    }
    board_ = runtime.scene().find(path("Board")).get<LevelStart>();
    if (!level.active() || !board_) {
        throw std::runtime_error("the heavy level never showed");
    }
    // Found once: looking objects up by path allocates, and the settling frames are counted.
    followers_.clear();
    for (int slot = 1; slot <= shape_.leaders; ++slot) {
        for (int i = 0; i < shape_.followersPerLeader; ++i) {
            auto* follower =
                runtime.scene().find(path(followerName(slot, i))).get<MouseNaviEnemy>();
            if (!follower) {
                throw std::runtime_error("the heavy level has no " + followerName(slot, i));
            }
            followers_.push_back(follower);
        }
    }
    layLoops();
    // Counting starts as soon as the dots are laid, so the waiting and settling frames below also
    // come off `framesLeft()`.
    frames_ = 0;
    framesSinceWalk_ = 0;
    // `layLoops()` has to come before this wait, because it writes the path status of each slot.
    while (board_->checkPlayers != board_->allPlayers) {
        frame();
    }
    // The difference covers whole calls of `frame()`, camera ray included. With no followers the
    // loop below does not run and `settleFrames_` stays 0.
    const std::uint64_t before = heapAllocations();
    settleFrames_ = 0;
    while (!everyFollowerWalks()) {
        frame();
        ++settleFrames_;
    }
    settleAllocations_ = heapAllocations() - before;
}

void HeavyScene::layLoops() {
    Runtime& runtime = session_->runtime();
    for (int slot = 1; slot <= shape_.leaders; ++slot) {
        // The table row holds pointers to members of `LevelStart`, so `board_->*table.pathStatus`
        // reaches this slot's own field without a switch over the slots.
        const SlotTable& table = *slotNumbered(slot);
        DrawingController* controller =
            runtime.scene().find(path("Player" + std::to_string(slot))).get<DrawingController>();
        const float radius = loopRadius(slot);
        // A closed loop: the last dot is where the leader stands.
        for (int dot = 1; dot <= kDotsPerLoop; ++dot) {
            // Dot 0 is left out because the leader already stands there. Dots lie 3.6 degrees
            // apart, about 0.38 units on loop 1 and 0.75 on loop 4.
            const float angle = startAngle(slot) + kTurn * static_cast<float>(dot) / kDotsPerLoop;
            controller->AddDot(onLoop(radius, angle, kLeaderHeight), kWorldUp);
        }
        // What the release check writes for a trail that ends in the house.
        board_->*table.pathStatus = std::string(table.leaderTag);
    }
}

// True for an empty list, so a scene without followers counts as settled at once. It only reads
// flags through the pointers kept by `restart()`, so the check itself adds nothing to the settle
// count.
bool HeavyScene::everyFollowerWalks() const {
    for (const MouseNaviEnemy* follower : followers_) {
        if (!follower->isDone) {
            return false;
        }
    }
    return true;
}

void HeavyScene::frame() {
    Runtime& runtime = session_->runtime();
    runtime.frame(kFrame);
    ++frames_;
    // The finger over the ground, as while drawing: one ray from the camera per frame.
    if (Camera* camera = runtime.mainCamera()) {
        // The point circles at radius 5, inside the smallest loop, once in about 571 frames.
        const float angle = static_cast<float>(frames_) * 0.011f;
        const Vec3 screen = camera->worldToScreen(onLoop(5.0f, angle));
        lastRayHit_ = runtime.rayCastFromScreen(Vec2{screen.x, screen.y}).has_value();
    }
}

int HeavyScene::framesLeft() const {
    // A second short of the end of the shortest loop, so every timed frame has walkers.
    const float walk = kTurn * loopRadius(1) / kWalkSpeed - 1.0f;
    // For slot 1 a lap of 37.7 units at speed 2 takes 18.85 s; less one second that is 1784 whole
    // frames, minus those already run. The result can reach zero or less, which the frame
    // benchmark takes as the sign to restart.
    return static_cast<int>(walk / kFrame) - frames_;
}

// Looks each leader up by path, which allocates, so the frame benchmark adds up its allocations
// before it calls this.
bool HeavyScene::steady() const {
    if (board_->win || board_->lose || board_->destroy) {
        return false;
    }
    Runtime& runtime = session_->runtime();
    for (int slot = 1; slot <= shape_.leaders; ++slot) {
        const SlotTable& table = *slotNumbered(slot);
        const DrawingController* controller =
            runtime.scene().find(path("Player" + std::to_string(slot))).get<DrawingController>();
        if (board_->*table.finish || !controller || controller->enemiesMinus != 0 ||
            controller->block2 != DrawingController::kInPlay) {
            return false;
        }
    }
    return true;
}

std::size_t HeavyScene::objectCount() {
    return session_->runtime().scene().objectCount();
}

int HeavyScene::walkers() const {
    // Leaders are included: four with ten followers each make 44.
    return shape_.leaders * (1 + shape_.followersPerLeader);
}

}  // namespace dw
