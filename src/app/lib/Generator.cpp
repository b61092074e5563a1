#include "app/lib/Generator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>

#include "platform/json/JsonError.h"

namespace dw {

namespace {

using Ordered = nlohmann::ordered_json;

constexpr int kFollowers = 10;
constexpr double kLeaderY = 0.15;
// The part of the field the camera shows at every supported screen shape.
constexpr float kLeft = -4.2f;
constexpr float kRight = 4.2f;
constexpr float kNear = -6.6f;
constexpr float kFar = 8.6f;
// Closer than this, a stickman stands in another's trigger or a house swallows it.
constexpr float kFigureGap = 1.3f;
constexpr float kHouseGap = 2.2f;
constexpr int kRedraws = 30;

// A small random source whose numbers are the same on every platform (the standard
// distributions are not): splitmix64.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float between(float low, float high) {
        const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
        return low + static_cast<float>(unit * static_cast<double>(high - low));
    }
    int below(int count) { return static_cast<int>(next() % static_cast<std::uint64_t>(count)); }
    bool coin() { return (next() & 1u) != 0; }
    // Plus or minus one.
    float side() { return coin() ? 1.0f : -1.0f; }

private:
    std::uint64_t state_;
};

std::uint64_t mixed(std::uint64_t a, std::uint64_t b) {
    Draw draw(a * 0x100000001B3ull ^ (b + 0x9E3779B97F4A7C15ull));
    draw.next();
    return draw.next();
}

float rounded(float value) {
    return std::round(value * 20.0f) / 20.0f;
}

Vec2 at(float x, float z) {
    return {rounded(x), rounded(z)};
}

float gap(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool onField(Vec2 p) {
    return p.x >= kLeft && p.x <= kRight && p.y >= kNear && p.y <= kFar;
}

// Every figure and house on the field, apart enough that each can be pressed, reached and
// counted on its own.
bool wellSpaced(const LevelLayout& layout) {
    std::vector<Vec2> figures;
    std::vector<Vec2> houses;
    for (const SlotLayout2d& slot : layout.slots) {
        figures.push_back(slot.leader);
        houses.push_back(slot.house);
        figures.insert(figures.end(), slot.stickmen.begin(), slot.stickmen.end());
    }
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (!onField(figures[i])) {
            return false;
        }
        for (std::size_t j = i + 1; j < figures.size(); ++j) {
            if (gap(figures[i], figures[j]) < kFigureGap) {
                return false;
            }
        }
        for (const Vec2& house : houses) {
            if (gap(figures[i], house) < kHouseGap) {
                return false;
            }
        }
    }
    for (std::size_t i = 0; i < houses.size(); ++i) {
        if (!onField(houses[i])) {
            return false;
        }
        for (std::size_t j = i + 1; j < houses.size(); ++j) {
            if (gap(houses[i], houses[j]) < kHouseGap) {
                return false;
            }
        }
    }
    return true;
}

// Lanes side by side across the field for `count` leaders.
std::vector<float> lanes(int count, Draw& draw) {
    const float width = count == 1 ? 0.0f : (count == 2 ? 5.0f : 7.2f);
    std::vector<float> xs;
    for (int i = 0; i < count; ++i) {
        const float share =
            count == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(count - 1);
        xs.push_back(-width / 2.0f + width * share + draw.between(-0.2f, 0.2f));
    }
    return xs;
}

SlotLayout2d slotAt(int number, Vec2 leader, Vec2 house) {
    SlotLayout2d slot;
    slot.slot = number;
    slot.leader = leader;
    slot.house = house;
    return slot;
}

// Stickmen on alternate sides of a lane, nearer the house one after another.
void zigzag(SlotLayout2d& slot, int count, float reach, Draw& draw) {
    float side = draw.side();
    for (int k = 0; k < count; ++k) {
        const float share = (static_cast<float>(k) + 1.0f) / (static_cast<float>(count) + 1.0f);
        const float x = slot.leader.x + (slot.house.x - slot.leader.x) * share;
        const float z = slot.leader.y + (slot.house.y - slot.leader.y) * share;
        slot.stickmen.push_back(at(x + side * draw.between(reach * 0.6f, reach), z));
        side = -side;
    }
}

// Stickmen on the straight way from leader to house: gathered without a bend.
void onTheWay(SlotLayout2d& slot, int count, Draw& draw) {
    for (int k = 0; k < count; ++k) {
        const float share = (static_cast<float>(k) + 1.0f) / (static_cast<float>(count) + 1.0f) +
                            draw.between(-0.05f, 0.05f);
        slot.stickmen.push_back(at(slot.leader.x + (slot.house.x - slot.leader.x) * share,
                                   slot.leader.y + (slot.house.y - slot.leader.y) * share));
    }
}

LevelLayout laneLevel(Draw& draw) {
    LevelLayout layout;
    const int leaders = 2 + draw.below(3);
    const std::vector<float> xs = lanes(leaders, draw);
    for (int i = 0; i < leaders; ++i) {
        const float x = xs[static_cast<std::size_t>(i)];
        SlotLayout2d slot =
            slotAt(i + 1, at(x, -5.5f + draw.between(-0.5f, 0.5f)),
                   at(x + draw.between(-0.3f, 0.3f), 7.5f + draw.between(-0.6f, 0.6f)));
        onTheWay(slot, draw.below(3), draw);
        layout.slots.push_back(slot);
    }
    return layout;
}

LevelLayout collectLevel(Draw& draw) {
    LevelLayout layout;
    const int leaders = 1 + draw.below(2);
    const std::vector<float> xs = lanes(leaders, draw);
    for (int i = 0; i < leaders; ++i) {
        const float x = xs[static_cast<std::size_t>(i)];
        SlotLayout2d slot =
            slotAt(i + 1, at(x + draw.between(-0.6f, 0.6f), -5.5f + draw.between(-0.5f, 0.3f)),
                   at(x + draw.between(-0.6f, 0.6f), 7.3f + draw.between(-0.5f, 0.8f)));
        zigzag(slot, 2 + draw.below(leaders == 1 ? 3 : 2), leaders == 1 ? 3.0f : 1.6f, draw);
        layout.slots.push_back(slot);
    }
    return layout;
}

LevelLayout houseInTheWayLevel(Draw& draw) {
    LevelLayout layout;
    const float x = draw.between(-1.2f, 1.2f);
    SlotLayout2d first = slotAt(1, at(x, -5.5f), at(x + draw.between(-0.4f, 0.4f), 8.0f));
    const float side = draw.side();
    SlotLayout2d second = slotAt(2, at(x + side * draw.between(2.6f, 3.2f), -5.5f),
                                 at(x + draw.between(-0.2f, 0.2f), draw.between(0.5f, 3.0f)));
    if (draw.coin()) {
        first.stickmen.push_back(at(x - side * draw.between(2.2f, 2.8f), draw.between(2.5f, 5.0f)));
    }
    layout.slots = {first, second};
    return layout;
}

LevelLayout headOnLevel(Draw& draw) {
    LevelLayout layout;
    const float x = draw.between(-1.0f, 1.0f);
    SlotLayout2d first = slotAt(1, at(x - draw.between(0.2f, 0.6f), draw.between(-5.0f, -4.0f)),
                                at(x + draw.between(0.0f, 0.6f), draw.between(8.0f, 8.5f)));
    SlotLayout2d second = slotAt(2, at(x + draw.between(0.2f, 0.6f), draw.between(3.0f, 4.5f)),
                                 at(x - draw.between(0.0f, 0.6f), draw.between(-6.5f, -6.0f)));
    if (draw.coin()) {
        first.stickmen.push_back(at(x - draw.between(2.0f, 3.0f), draw.between(0.0f, 3.0f)));
    }
    if (draw.coin()) {
        second.stickmen.push_back(at(x + draw.between(2.0f, 3.0f), draw.between(-3.0f, 0.0f)));
    }
    layout.slots = {first, second};
    return layout;
}

LevelLayout crossingLevel(Draw& draw) {
    LevelLayout layout;
    const float a = draw.between(2.0f, 3.4f);
    const float b = draw.between(2.0f, 3.4f);
    SlotLayout2d first =
        slotAt(1, at(-a, -5.5f + draw.between(-0.3f, 0.5f)),
               at(b + draw.between(-0.3f, 0.3f), 7.5f + draw.between(-0.5f, 0.5f)));
    SlotLayout2d second =
        slotAt(2, at(a + draw.between(-0.4f, 0.4f), -5.5f + draw.between(-0.5f, 0.3f)),
               at(-b + draw.between(-0.3f, 0.3f), 7.5f + draw.between(-0.5f, 0.5f)));
    if (draw.coin()) {
        onTheWay(first, 1, draw);
    }
    layout.slots = {first, second};
    return layout;
}

LevelLayout longCrowdLevel(Draw& draw) {
    LevelLayout layout;
    const float z = draw.between(-2.5f, 1.5f);
    SlotLayout2d first = slotAt(1, at(-3.6f, z), at(3.4f, z + draw.between(-0.3f, 0.3f)));
    onTheWay(first, 2 + draw.below(3), draw);
    const float x = draw.between(-1.0f, 2.2f);
    SlotLayout2d second = slotAt(2, at(x, -6.5f), at(x + draw.between(-0.4f, 0.4f), 8.0f));
    layout.slots = {first, second};
    return layout;
}

LevelLayout swappedLevel(Draw& draw) {
    LevelLayout layout;
    const int leaders = 3 + draw.below(2);
    const std::vector<float> xs = lanes(leaders, draw);
    std::vector<float> houses = xs;
    const int pair = draw.below(leaders - 1);
    std::swap(houses[static_cast<std::size_t>(pair)], houses[static_cast<std::size_t>(pair + 1)]);
    if (leaders == 4 && pair != 1 && draw.coin()) {
        const int other = pair == 0 ? 2 : 0;
        std::swap(houses[static_cast<std::size_t>(other)],
                  houses[static_cast<std::size_t>(other + 1)]);
    }
    for (int i = 0; i < leaders; ++i) {
        const auto k = static_cast<std::size_t>(i);
        SlotLayout2d slot = slotAt(i + 1, at(xs[k], -5.5f), at(houses[k], 7.5f));
        if (xs[k] == houses[k] && draw.coin()) {
            onTheWay(slot, 1, draw);
        }
        layout.slots.push_back(slot);
    }
    return layout;
}

LevelLayout tightTimingLevel(Draw& draw) {
    LevelLayout layout;
    const float x = draw.between(-1.5f, 1.5f);
    // Both reach the crossing at about the same moment.
    const float z = x - 1.9f + draw.between(-0.4f, 0.4f);
    SlotLayout2d first = slotAt(1, at(-3.6f, z), at(3.4f, z + draw.between(-0.2f, 0.6f)));
    SlotLayout2d second = slotAt(2, at(x, -5.5f), at(x + draw.between(-0.3f, 0.3f), 8.0f));
    layout.slots = {first, second};
    return layout;
}

LevelLayout roundHouseLevel(Draw& draw) {
    LevelLayout layout;
    const float x = draw.between(-1.5f, 1.5f);
    const float houseZ = draw.between(0.5f, 2.5f);
    SlotLayout2d first = slotAt(1, at(x, -5.5f), at(x + draw.between(-0.3f, 0.3f), 8.5f));
    first.stickmen.push_back(at(x + draw.between(-0.3f, 0.3f), houseZ + draw.between(3.0f, 3.5f)));
    const float side = draw.side();
    SlotLayout2d second = slotAt(2, at(x + side * draw.between(2.8f, 3.4f), -5.5f),
                                 at(x + draw.between(-0.2f, 0.2f), houseZ));
    if (draw.coin()) {
        onTheWay(second, 1, draw);
    }
    layout.slots = {first, second};
    return layout;
}

LevelLayout crossingCrowdsLevel(Draw& draw) {
    LevelLayout layout;
    SlotLayout2d first = slotAt(1, at(-3.6f, -5.5f), at(3.5f, 7.5f + draw.between(-0.4f, 0.4f)));
    SlotLayout2d second = slotAt(2, at(3.6f, -5.5f), at(-3.5f, 7.5f + draw.between(-0.4f, 0.4f)));
    const int count = 1 + draw.below(2);
    for (int k = 0; k < count; ++k) {
        const float z = -3.0f + 2.5f * static_cast<float>(k) + draw.between(-0.3f, 0.3f);
        first.stickmen.push_back(at(-3.3f + draw.between(-0.3f, 0.3f), z));
        second.stickmen.push_back(at(3.3f + draw.between(-0.3f, 0.3f), z));
    }
    layout.slots = {first, second};
    return layout;
}

LevelLayout mixLevel(Draw& draw) {
    LevelLayout layout;
    const int leaders = 3 + draw.below(2);
    const std::vector<float> xs = lanes(leaders, draw);
    std::vector<float> houses = xs;
    const int pair = draw.below(leaders - 1);
    std::swap(houses[static_cast<std::size_t>(pair)], houses[static_cast<std::size_t>(pair + 1)]);
    for (int i = 0; i < leaders; ++i) {
        const auto k = static_cast<std::size_t>(i);
        SlotLayout2d slot = slotAt(i + 1, at(xs[k], -5.5f), at(houses[k], 7.8f));
        if (i != pair && i != pair + 1) {
            zigzag(slot, 1 + draw.below(2), 1.0f, draw);
        }
        layout.slots.push_back(slot);
    }
    return layout;
}

// Redraws until the figures stand apart; the draw stays a function of the seed alone.
std::function<LevelLayout(std::uint64_t)> drawn(LevelLayout (*make)(Draw&)) {
    return [make](std::uint64_t seed) {
        Draw draw(seed);
        LevelLayout layout = make(draw);
        for (int again = 0; again < kRedraws && !wellSpaced(layout); ++again) {
            layout = make(draw);
        }
        return layout;
    };
}

std::vector<IdeaFamily> makeFamilies() {
    return {
        {"lanes", "lanes: every leader gathers the stickmen on its own straight way", "", false,
         drawn(laneLevel)},
        {"collect", "collect them in order: stickmen stand off the straight way",
         "Bend the trail through every stickman", true, drawn(collectLevel)},
        {"house-in-the-way", "a house in the way: trails cannot be drawn across another house",
         "Go round a house that stands in the way", true, drawn(houseInTheWayLevel)},
        {"head-on", "head on: two leaders walking at each other must step aside",
         "Leaders walking at each other must step aside", true, drawn(headOnLevel)},
        {"crossing", "crossing routes: leaders that meet are destroyed, so one goes round",
         "Trails may cross, leaders may not meet", true, drawn(crossingLevel)},
        {"long-crowd", "a crowd is longer than its leader: cross where all of it has gone by",
         "A crowd is longer than its leader", true, drawn(longCrowdLevel)},
        {"swapped", "swapped houses: leaders change sides, one trail must give way",
         "Swapped houses: one trail gives way", true, drawn(swappedLevel)},
        {"tight-timing", "tight timing: two walks cross, a small bend lets them pass",
         "A small bend changes who passes first", true, drawn(tightTimingLevel)},
        {"round-house", "round a house to reach the stickmen behind it",
         "Reach the stickmen behind a house", true, drawn(roundHouseLevel)},
        {"crossing-crowds", "two crowds cross: the first must be through before the second",
         "Let one crowd through before the other", true, drawn(crossingCrowdsLevel)},
        {"mix", "everything at once: crowds in zigzags and a swapped pair", "Everything at once",
         true, drawn(mixLevel)},
    };
}

Ordered point3(Vec2 ground, double y) {
    const auto round3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    return Ordered::array({round3(ground.x), y, round3(ground.y)});
}

std::string slotName(const char* prefix, int slot) {
    return prefix + std::to_string(slot);
}

Ordered leaderObject(const std::string& level, const SlotLayout2d& plan) {
    const int slot = plan.slot;
    const std::string base = level + "/Player" + std::to_string(slot);
    const std::string controller = slot == 1 ? "MouseNavi" : slotName("MouseNavi", slot);
    const std::string follower = slot == 1 ? "NaviControl" : slotName("NaviControl", slot);
    Ordered enemies = Ordered::array();
    for (int i = 0; i < kFollowers; ++i) {
        enemies.push_back(level + "/Follower" + std::to_string(slot) + "_" + std::to_string(i));
    }
    Ordered fields = Ordered::object();
    fields["levelStart"] = level + "/Board";
    fields["dotPrefab"] = slotName("Dot", slot);
    fields["dotPrefabEnemy"] = "FollowerDot";
    fields["enemies"] = enemies;
    fields["stickman"] = base + "/Figure";
    fields["stickmanAnimator"] = base + "/Figure";
    fields["build"] = level + "/House" + std::to_string(slot);
    fields["effectTeleport"] = slotName("Teleport", slot);
    fields["effectDestroy"] = "Crash";
    fields["arrow"] = level + "/Arrow" + std::to_string(slot);
    fields["hand"] = level + "/Hand";
    fields["dotSound"] = "tick";
    fields["dotSoundSteps"] = 12;
    fields["rejectSound"] = "buzz";
    fields["soundGroup"] = "pickup";
    fields["reasonLine"] = "Canvas/Refusal";
    Ordered components = Ordered::object();
    components[controller] = fields;
    components[follower] = Ordered::object();
    Ordered object = Ordered::object();
    object["template"] = slotName("Leader", slot);
    object["name"] = slotName("Player", slot);
    object["position"] = point3(plan.leader, kLeaderY);
    object["components"] = components;
    return object;
}

void addSlotObjects(const std::string& level, const SlotLayout2d& plan, Ordered& children) {
    const int slot = plan.slot;
    const std::string number = std::to_string(slot);
    children.push_back(leaderObject(level, plan));
    Ordered house = Ordered::object();
    house["template"] = "House" + number;
    house["name"] = "House" + number;
    house["position"] = point3(plan.house, 0.0);
    children.push_back(house);
    Ordered label = Ordered::object();
    label["template"] = "HouseLabel";
    label["name"] = "HouseLabel" + number;
    label["components"] = {{"UiElement", {{"follow", level + "/House" + number}}}};
    children.push_back(label);
    Ordered arrow = Ordered::object();
    arrow["template"] = "Arrow" + number;
    arrow["name"] = "Arrow" + number;
    arrow["position"] = point3(plan.leader, 1.5);
    arrow["components"] = {{"Arrow", {{"player", level + "/Player" + number}}}};
    children.push_back(arrow);
    for (std::size_t k = 0; k < plan.stickmen.size(); ++k) {
        Ordered stickman = Ordered::object();
        stickman["template"] = "Stickman" + number;
        stickman["name"] = "Stickman" + number + "_" + std::to_string(k);
        stickman["position"] = point3(plan.stickmen[k], kLeaderY);
        stickman["rotation"] = Ordered::array({0, (static_cast<int>(k) * 77 + slot * 40) % 360, 0});
        stickman["components"] = {{"Stickman", {{"levelStart", level + "/Board"}}}};
        children.push_back(stickman);
    }
    for (int i = 0; i < kFollowers; ++i) {
        Ordered fields = Ordered::object();
        fields["levelStart"] = level + "/Board";
        fields["playerObject"] = level + "/Player" + number;
        fields["timeSpawn"] = std::round(0.45 * (i + 1) * 100.0) / 100.0;
        fields["effectTeleport"] = "Teleport" + number;
        fields["effectDestroy"] = "Boom";
        Ordered follower = Ordered::object();
        follower["template"] = "Follower" + number;
        follower["name"] = "Follower" + number + "_" + std::to_string(i);
        follower["position"] = point3(plan.leader, kLeaderY);
        follower["components"] = {{"MouseNaviEnemy", fields}};
        children.push_back(follower);
    }
}

Ordered groundPath(const std::vector<Vec2>& path) {
    Ordered points = Ordered::array();
    for (const Vec2& p : path) {
        points.push_back(
            Ordered::array({std::round(p.x * 1000.0) / 1000.0, std::round(p.y * 1000.0) / 1000.0}));
    }
    return points;
}

// The found trail of a slot's leader ("Player2" for slot 2); empty when none was found.
std::vector<Vec2> trailOfSlot(const std::vector<DrawnTrail>& trails, int slot) {
    const std::string leader = "Player" + std::to_string(slot);
    for (const DrawnTrail& trail : trails) {
        if (trail.leader == leader) {
            return trail.path;
        }
    }
    return {};
}

// The ghost finger's guide, as on the hand-made levels: the winning trails, shown by HINT;
// the finger also comes back by itself on a level that brings a new idea (one with a hint).
Ordered trailGuide(const std::string& level, const LevelLayout& layout,
                   const std::vector<DrawnTrail>& trails, bool comesBack) {
    Ordered fields = Ordered::object();
    fields["levelStart"] = level + "/Board";
    fields["finger"] = level + "/Finger";
    for (const SlotLayout2d& slot : layout.slots) {
        fields["trail" + std::to_string(slot.slot)] = groundPath(trailOfSlot(trails, slot.slot));
    }
    fields["comesBack"] = comesBack;
    return fields;
}

Ordered fingerObject(const std::string& level, const LevelLayout& layout,
                     const std::vector<DrawnTrail>& trails) {
    const SlotLayout2d& first = layout.slots.front();
    const std::string number = std::to_string(first.slot);
    Ordered fields = Ordered::object();
    fields["leader"] = level + "/Player" + number;
    fields["house"] = level + "/House" + number;
    fields["trail"] = groundPath(trailOfSlot(trails, first.slot));
    Ordered finger = Ordered::object();
    finger["template"] = "Finger";
    finger["name"] = "Finger";
    finger["active"] = false;
    finger["position"] = point3(first.leader, 0.4);
    finger["components"] = {{"GhostFinger", fields}};
    return finger;
}

Ordered boardObject(const std::string& level, const LevelLayout& layout,
                    const std::vector<DrawnTrail>& trails, bool comesBack) {
    Ordered fields = Ordered::object();
    fields["allPlayers"] = layout.slots.size();
    fields["manager"] = "Manager";
    fields["textWin"] = "Canvas/WinWindow/Box/TextWin";
    fields["textLose"] = "Canvas/LoseWindow/Box/TextLose";
    for (const SlotLayout2d& slot : layout.slots) {
        const std::string number = std::to_string(slot.slot);
        fields["player" + number + "Obj"] = level + "/Player" + number;
        fields["finish" + number + "Needs"] = 1 + slot.stickmen.size();
        fields["textHouse" + number] = level + "/HouseLabel" + number;
    }
    Ordered components = Ordered::object();
    components["LevelStart"] = fields;
    components["AudioSource"] = {{"sound", "pickup"}, {"group", "pickup"}};
    components["TrailGuide"] = trailGuide(level, layout, trails, comesBack);
    Ordered board = Ordered::object();
    board["name"] = "Board";
    board["components"] = components;
    return board;
}

Ordered handObject(const std::string& level, const LevelLayout& layout) {
    Ordered fields = Ordered::object();
    for (const SlotLayout2d& slot : layout.slots) {
        const std::string number = std::to_string(slot.slot);
        fields["player" + number + "Obj"] = level + "/Player" + number;
        fields["player" + number + "Effect"] = "Select" + number;
    }
    Ordered hand = Ordered::object();
    hand["template"] = "Hand";
    hand["name"] = "Hand";
    hand["components"] = {{"Hand", fields}};
    return hand;
}

Ordered snowObject(const std::string& level, const LevelLayout& layout) {
    Ordered trackers = Ordered::array();
    std::vector<std::string> figures;
    for (const SlotLayout2d& slot : layout.slots) {
        const std::string number = std::to_string(slot.slot);
        figures.push_back(level + "/Player" + number + "/Figure");
        for (int i = 0; i < kFollowers; ++i) {
            figures.push_back(level + "/Follower" + number + "_" + std::to_string(i) + "/Figure");
        }
    }
    for (const std::string& figure : figures) {
        for (const char* side : {"L", "R"}) {
            // As the hand-made levels: a foot without a renderer counts as a unit box, and
            // the probe keeps a swinging foot from printing.
            Ordered tracker = Ordered::object();
            tracker["targetObject"] = figure + "/Foot" + side;
            tracker["attachObject"] = figure + "/Probe" + side;
            tracker["attachOffsetY"] = 0.03;
            tracker["snowShape"] = "Boot";
            tracker["snowMelt"] = true;
            tracker["pathScale"] = 0.4;
            trackers.push_back(tracker);
        }
    }
    Ordered fields = Ordered::object();
    fields["levelStart"] = level + "/Board";
    fields["snowGroundAdvance"] = trackers;
    Ordered snow = Ordered::object();
    snow["template"] = "SnowGround";
    snow["name"] = "Snow";
    snow["components"] = {{"SnowGround", fields}};
    return snow;
}

struct Drawn {
    std::size_t family = 0;
    std::uint64_t seed = 0;
    LevelLayout layout;
    std::string signature;
    bool spaced = false;
    SolveResult solved;
    bool solveRan = false;
};

nlohmann::json plainJson(const Ordered& ordered) {
    return nlohmann::json::parse(ordered.dump());
}

std::string levelName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "Level%02d", number);
    return name;
}

}  // namespace

const std::vector<IdeaFamily>& ideaFamilies() {
    static const std::vector<IdeaFamily> families = makeFamilies();
    return families;
}

const IdeaFamily* ideaFamilyNamed(const std::string& name) {
    for (const IdeaFamily& family : ideaFamilies()) {
        if (family.name == name) {
            return &family;
        }
    }
    return nullptr;
}

std::string layoutSignature(const LevelLayout& layout) {
    const auto half = [](float v) { return static_cast<int>(std::lround(v * 2.0f)); };
    std::string text;
    for (const SlotLayout2d& slot : layout.slots) {
        text += "|" + std::to_string(half(slot.leader.x)) + "," +
                std::to_string(half(slot.leader.y)) + ">" + std::to_string(half(slot.house.x)) +
                "," + std::to_string(half(slot.house.y));
        std::vector<std::pair<int, int>> stickmen;
        for (const Vec2& spot : slot.stickmen) {
            stickmen.emplace_back(half(spot.x), half(spot.y));
        }
        std::sort(stickmen.begin(), stickmen.end());
        for (const auto& [x, z] : stickmen) {
            text += ":" + std::to_string(x) + "," + std::to_string(z);
        }
    }
    return text;
}

Ordered levelFileOf(const std::string& name, const LevelLayout& layout, const std::string& idea,
                    const std::string& hint, const std::vector<DrawnTrail>& trails,
                    bool needsBentRoutes) {
    Ordered children = Ordered::array();
    children.push_back(boardObject(name, layout, trails, !hint.empty()));
    children.push_back(handObject(name, layout));
    for (const SlotLayout2d& slot : layout.slots) {
        addSlotObjects(name, slot, children);
    }
    children.push_back(snowObject(name, layout));
    children.push_back(fingerObject(name, layout, trails));
    if (!hint.empty()) {
        Ordered fields = Ordered::object();
        fields["text"] = hint;
        fields["panel"] = "Canvas/Hint";
        fields["label"] = "Canvas/Hint/Text";
        Ordered shown = Ordered::object();
        shown["name"] = "Hint";
        shown["components"] = {{"LevelHint", fields}};
        children.push_back(shown);
    }
    Ordered level = Ordered::object();
    level["name"] = name;
    level["active"] = false;
    level["children"] = children;
    Ordered list = Ordered::array();
    for (const DrawnTrail& trail : trails) {
        Ordered each = Ordered::object();
        each["leader"] = trail.leader;
        each["path"] = groundPath(trail.path);
        list.push_back(each);
    }
    Ordered solution = Ordered::object();
    solution["trails"] = list;
    solution["needsBentRoutes"] = needsBentRoutes;
    Ordered file = Ordered::object();
    file["idea"] = idea;
    file["objects"] = Ordered::array({level});
    file["solution"] = solution;
    return file;
}

double hardnessOf(const SolveResult& solved) {
    const SolveDifficulty& d = solved.difficulty;
    // The share of sampled trail sets that lose carries most of it; more leaders, stickmen and
    // waypoints break ties between levels that the samples rate alike.
    return 10.0 * (1.0 - d.winShare) + 1.0 * d.leaders + 0.25 * d.stickmen + 0.3 * d.waypoints;
}

GenerateSummary generateLevels(const GenerateOptions& options,
                               const std::filesystem::path& assets) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::size_t> families;
    for (const std::string& name : options.ideas) {
        const IdeaFamily* family = ideaFamilyNamed(name);
        if (!family) {
            std::string known;
            for (const IdeaFamily& each : ideaFamilies()) {
                known += (known.empty() ? "" : ", ") + each.name;
            }
            throw std::invalid_argument("no idea family named " + quotedInput(name) +
                                        "; the families are " + known);
        }
        families.push_back(static_cast<std::size_t>(family - ideaFamilies().data()));
    }
    if (families.empty()) {
        for (std::size_t i = 0; i < ideaFamilies().size(); ++i) {
            families.push_back(i);
        }
    }
    const int threads = options.threads > 0
                            ? options.threads
                            : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    SolveOptions solve;
    solve.threads = 1;
    solve.seconds = 1e6;  // the candidate count ends every search
    solve.maxCandidates = options.solverCandidates;
    solve.difficultySamples = options.solverSamples;

    GenerateSummary summary;
    std::set<std::string> signatures;
    const int most = std::max(1, options.count) * std::max(1, options.attemptsPerLevel);
    int nextDraw = 0;
    while (static_cast<int>(summary.kept.size()) < options.count && nextDraw < most) {
        // A batch of draws solved side by side, then judged in draw order.
        const int batch = std::min(threads * 2, most - nextDraw);
        std::vector<Drawn> drawnBatch(static_cast<std::size_t>(batch));
        for (int i = 0; i < batch; ++i) {
            Drawn& each = drawnBatch[static_cast<std::size_t>(i)];
            const int k = nextDraw + i;
            each.family = families[static_cast<std::size_t>(k) % families.size()];
            each.seed = mixed(options.seed, static_cast<std::uint64_t>(k));
            each.layout = ideaFamilies()[each.family].make(each.seed);
            each.signature = ideaFamilies()[each.family].name + layoutSignature(each.layout);
            each.spaced = wellSpaced(each.layout);
        }
        std::atomic<int> next{0};
        std::exception_ptr failure;
        std::mutex failed;
        const auto work = [&] {
            for (int i; (i = next++) < batch;) {
                Drawn& each = drawnBatch[static_cast<std::size_t>(i)];
                if (!each.spaced || signatures.count(each.signature)) {
                    continue;
                }
                try {
                    SolveOptions own = solve;
                    own.seed = each.seed;
                    const Ordered file = levelFileOf("Level01", each.layout, "", "", {}, false);
                    each.solved = solveLevel(plainJson(file), assets, own, "generated level");
                    each.solveRan = true;
                } catch (...) {
                    std::lock_guard lock(failed);
                    failure = std::current_exception();
                }
            }
        };
        std::vector<std::thread> workers;
        for (int t = 0; t < std::min(threads, batch); ++t) {
            workers.emplace_back(work);
        }
        for (std::thread& worker : workers) {
            worker.join();
        }
        if (failure) {
            std::rethrow_exception(failure);
        }
        for (Drawn& each : drawnBatch) {
            ++nextDraw;
            ++summary.drawn;
            if (static_cast<int>(summary.kept.size()) >= options.count) {
                break;
            }
            const IdeaFamily& family = ideaFamilies()[each.family];
            if (!each.spaced) {
                ++summary.unsolved;
                continue;
            }
            if (signatures.count(each.signature)) {
                ++summary.sameLayout;
                continue;
            }
            if (!each.solveRan || !each.solved.won) {
                ++summary.unsolved;
                continue;
            }
            if (family.bent != each.solved.needsBentRoutes) {
                ++summary.bendMismatch;
                continue;
            }
            signatures.insert(each.signature);
            GeneratedLevel kept;
            kept.family = family.name;
            kept.name = levelName(options.firstNumber + static_cast<int>(summary.kept.size()));
            kept.signature = each.signature;
            kept.drawSeed = each.seed;
            kept.layout = each.layout;
            kept.solved = each.solved;
            kept.hardness = hardnessOf(each.solved);
            kept.file = levelFileOf(kept.name, kept.layout, family.idea, "", each.solved.trails,
                                    each.solved.needsBentRoutes);
            summary.kept.push_back(std::move(kept));
        }
    }
    summary.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return summary;
}

}  // namespace dw
