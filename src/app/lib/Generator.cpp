/*
 * Makes level files from randomly drawn layouts and keeps the ones a solver can win. A family's
 * function turns a seed into a layout of slots (leader, house, stickmen), redrawing while the
 * pieces stand too close. generateLevels draws a batch, lets worker threads write each usable
 * layout as level JSON and solve it, then judges the batch in draw order on a single thread. A
 * layout is refused when it is badly spaced, looks like a kept level, was not won, or needs bends
 * where its family does not (or the reverse). Kept levels are written again with their final name
 * and winning trails. Ground points are Vec2 values whose y holds the level's z.
 */
#include "app/lib/Generator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/json/JsonError.h"

namespace dw {

namespace {

using Ordered = nlohmann::ordered_json;

// Followers written per leader. The leader's `enemies` list, the follower objects and the snow
// trackers all count with this number, so the names they share keep matching.
constexpr int kFollowers = 10;
// Height given to leaders, followers and stickmen alike; houses stand at 0.
constexpr double kLeaderY = 0.15;
// The part of the field the camera shows at every supported screen shape.
constexpr float kSide = 4.2f;  // x from -kSide to kSide
// Bounds along z, the up-and-down direction of the field, which a Vec2 keeps in y.
constexpr float kNear = -6.6f;
constexpr float kFar = 8.6f;
// Stickmen may stand a little further out, as on the hand-made levels (level 11): a zigzag on
// an outer lane still shows on every screen shape, and `check` proves its framing.
constexpr float kStickmenSide = 4.4f;
// Closer than this, a stickman stands in another's trigger or a house swallows it.
constexpr float kFigureGap = 1.3f;
// Measured between two houses and also between a figure and any house, its own included, so no
// leader starts and no stickman stands within 2.2 of the house it belongs to.
constexpr float kHouseGap = 2.2f;
// Tries after the first, so one seed makes at most 31 layouts.
constexpr int kRedraws = 30;

// A small random source whose numbers are the same on every platform (the standard
// distributions are not): splitmix64.
class Draw {
public:
    // The seed is the whole state: equal seeds give equal sequences, and inserting or removing one
    // draw shifts every number drawn after it.
    explicit Draw(std::uint64_t seed) : state_(seed) {}
    // The state advances by a fixed odd step, wrapping at 64 bits, and the shifts and
    // multiplications scramble a copy. The state itself stays a plain counter, so it cannot get
    // stuck on a value, and a seed of 0 works like the others.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float between(float low, float high) {
        // The top 53 bits are what a double holds exactly, so `unit` is at least 0 and below 1
        // without any rounding.
        const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
        return low + static_cast<float>(unit * static_cast<double>(high - low));
    }
    // Gives 0 to count - 1. `count` must be above zero, since it is the divisor.
    int below(int count) { return static_cast<int>(next() % static_cast<std::uint64_t>(count)); }
    bool coin() { return (next() & 1u) != 0; }
    // Plus or minus one.
    float side() { return coin() ? 1.0f : -1.0f; }

private:
    // Advanced by each draw, so a Draw is passed by reference; a copy would repeat the same
    // numbers.
    std::uint64_t state_;
};

// Gives draw number `b` of run `a` a seed of its own. It depends on the two numbers alone, so a
// draw keeps its seed however the draws are batched or shared among threads. The first output is
// thrown away and the second used, which stirs neighbouring draw numbers further apart.
std::uint64_t mixed(std::uint64_t a, std::uint64_t b) {
    Draw draw(a * 0x100000001B3ull ^ (b + 0x9E3779B97F4A7C15ull));
    draw.next();
    return draw.next();
}

// To the nearest 0.05: 1.234 becomes 24.68, rounds to 25 and gives 1.25. Coordinates in the files
// stay short this way.
float rounded(float value) {
    return std::round(value * 20.0f) / 20.0f;
}

// Takes x and z and stores z as the Vec2's y. Positions built here are on the 0.05 grid, so a
// point meant to lie on a line may be off it by up to 0.025 on each axis.
Vec2 at(float x, float z) {
    return {rounded(x), rounded(z)};
}

// Straight distance on the ground; y is the field's z here too.
float gap(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The edges count as on the field. Only the sideways limit can be widened by the caller; near and
// far are the same for leaders, houses and stickmen.
bool onField(Vec2 p, float side = kSide) {
    return p.x >= -side && p.x <= side && p.y >= kNear && p.y <= kFar;
}

// Every figure and house on the field, apart enough that each can be pressed, reached and
// counted on its own.
bool wellSpaced(const LevelLayout& layout) {
    // Figures are leaders and stickmen of all slots together, because spacing matters across slots
    // as much as within one. The first loop gathers and checks figures against the field; houses
    // are checked against it further down.
    std::vector<Vec2> figures;
    std::vector<Vec2> houses;
    for (const SlotLayout2d& slot : layout.slots) {
        if (!onField(slot.leader)) {
            return false;
        }
        figures.push_back(slot.leader);
        houses.push_back(slot.house);
        for (const Vec2& spot : slot.stickmen) {
            if (!onField(spot, kStickmenSide)) {
                return false;
            }
            figures.push_back(spot);
        }
    }
    for (std::size_t i = 0; i < figures.size(); ++i) {
        for (std::size_t j = i + 1; j < figures.size(); ++j) {
            if (gap(figures[i], figures[j]) < kFigureGap) {
                return false;
            }
        }
        for (const Vec2& house : houses) {
            // Runs over every house, not just those of other slots, so a stickman drawn too near
            // the end of its own lane also fails the layout.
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

// Lanes side by side across the field for `count` leaders, left to right. Their spread and
// place are drawn too, so that two levels with as many leaders stand on lanes of their own.
std::vector<float> lanes(int count, Draw& draw) {
    // A single lane has to leave here: the spacing below divides by count - 1, which would be 0.
    if (count == 1) {
        return {draw.between(-1.2f, 1.2f)};
    }
    // Distance between the outermost lanes. Four lanes at 6.9 to 7.7 stand about 2.3 to 2.57
    // apart, just above kHouseGap.
    const float width = count == 2   ? draw.between(4.0f, 6.2f)
                        : count == 3 ? draw.between(5.4f, 7.4f)
                                     : draw.between(6.9f, 7.7f);
    // How far the group may slide sideways within 7.8 units. A width of 4.0 leaves 1.9 each way, a
    // width of 7.7 only 0.05, so wide groups stay near the centre.
    const float room = std::max(0.0f, 7.8f - width) / 2.0f;
    const float middle = draw.between(-room, room);
    // Four lanes stand about as far apart as two houses must.
    const float wobble = count == 4 ? 0.1f : 0.3f;
    std::vector<float> xs;
    for (int i = 0; i < count; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(count - 1);
        // With three lanes, width 6 and middle 0 this gives -3, 0 and 3, each then moved by up to
        // 0.3. The wobble is smaller than half the spacing, so the lanes stay in left-to-right
        // order.
        xs.push_back(middle - width / 2.0f + width * share + draw.between(-wobble, wobble));
    }
    return xs;
}

// Four lanes about two units apart across the middle of the field.
std::vector<float> narrowLanes(Draw& draw) {
    // Spacing comes to 1.9 to 1.97, less than kHouseGap. A caller must not put neighbouring houses
    // at the same height on these lanes, or wellSpaced refuses every try.
    const float width = draw.between(5.7f, 5.9f);
    const float middle = draw.between(-0.1f, 0.1f);
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        xs.push_back(middle - width / 2.0f + width * static_cast<float>(i) / 3.0f);
    }
    return xs;
}

// Where leaders start near the bottom of the field and where houses stand near the top.
float startZ(Draw& draw) {
    return draw.between(-6.2f, -4.8f);
}

float homeZ(Draw& draw) {
    return draw.between(6.6f, 8.3f);
}

// Slots are numbered from 1, and the number ends up in object names such as Player2 and House2, so
// it must be unique within a layout. The slot starts without stickmen; callers add them.
SlotLayout2d slotAt(int number, Vec2 leader, Vec2 house) {
    SlotLayout2d slot;
    slot.slot = number;
    slot.leader = leader;
    slot.house = house;
    return slot;
}

// A unit direction on the ground. Square roots are the same on every platform; sines and
// cosines need not be, and the draws must be.
Vec2 heading(float x, float z) {
    // x and z must not both be 0, since the length is the divisor.
    const float length = std::sqrt(x * x + z * z);
    return {x / length, z / length};
}

// A slot whose straight way passes `through` `before` units after its leader and ends `after`
// units further on: two of them with the same `before` meet there if nothing bends.
SlotLayout2d walkThrough(int number, Vec2 through, Vec2 direction, float before, float after) {
    // `direction` must have length 1, or `before` and `after` are no longer distances. The ends
    // are rounded to the 0.05 grid, so the way passes close to `through` rather than exactly over
    // it.
    return slotAt(number, at(through.x - direction.x * before, through.y - direction.y * before),
                  at(through.x + direction.x * after, through.y + direction.y * after));
}

// Stickmen on alternate sides of a lane, nearer the house one after another; `side` is the
// side of the first (0: drawn), `shift` how far up or down the lane each may stand from its
// even spacing (a share of the lane).
void zigzag(SlotLayout2d& slot, int count, float reach, Draw& draw, float side = 0.0f,
            float shift = 0.0f) {
    // 0 is free to mean "draw one" because a real side is 1 or -1. The draw happens only then, so
    // passing a side also uses one random number less.
    if (side == 0.0f) {
        side = draw.side();
    }
    for (int k = 0; k < count; ++k) {
        // Even spacing that leaves out both ends: three stickmen stand at 0.25, 0.5 and 0.75 of
        // the lane. Without a shift no random number is taken here.
        const float share = (static_cast<float>(k) + 1.0f) / (static_cast<float>(count) + 1.0f) +
                            (shift > 0.0f ? draw.between(-shift, shift) : 0.0f);
        const float x = slot.leader.x + (slot.house.x - slot.leader.x) * share;
        const float z = slot.leader.y + (slot.house.y - slot.leader.y) * share;
        // The offset is purely sideways in x, not square to a slanted lane, and is between 60% and
        // 100% of `reach`, so a stickman never lands back on the middle of the way.
        slot.stickmen.push_back(at(x + side * draw.between(reach * 0.6f, reach), z));
        side = -side;
    }
}

// Stickmen on the straight way from leader to house: gathered without a bend.
void onTheWay(SlotLayout2d& slot, int count, Draw& draw) {
    // Same even spacing as zigzag, moved by up to 5% of the way's length. A count of 0 adds
    // nothing and draws nothing, which callers with a random count rely on.
    for (int k = 0; k < count; ++k) {
        const float share = (static_cast<float>(k) + 1.0f) / (static_cast<float>(count) + 1.0f) +
                            draw.between(-0.05f, 0.05f);
        slot.stickmen.push_back(at(slot.leader.x + (slot.house.x - slot.leader.x) * share,
                                   slot.leader.y + (slot.house.y - slot.leader.y) * share));
    }
}

// A leader walking across the field from the side `from` (-1: left) through `through`.
SlotLayout2d acrossThrough(int number, Vec2 through, float from, float tilt, Draw& draw,
                           float& before) {
    // Starting on the left (from = -1) means walking towards positive x, hence the minus sign.
    // `tilt` is the rise in z for one unit across.
    const Vec2 way = heading(-from, tilt);
    const float startX = from * draw.between(3.4f, 3.9f);
    const float endX = -from * draw.between(3.2f, 3.7f);
    // Length along the way from start to `through`, handed back so the caller can time other walks
    // to the same point. From the left with no tilt, a start at -3.5 and `through` at x = 1 give
    // 4.5. From the right both the difference and way.x are negative, so the result stays positive
    // as long as `through` lies between the two ends.
    before = (through.x - startX) / way.x;
    return walkThrough(number, through, way, before, (endX - through.x) / way.x);
}

// A leader walking up the field through `through`, `before` units after it starts.
SlotLayout2d upThrough(int number, Vec2 through, float lean, float before, Draw& draw) {
    // `lean` is the sideways step for one unit of z. The z part is therefore above 0, which keeps
    // the division below valid; that division turns the height still to climb into a length along
    // the slanted way.
    const Vec2 way = heading(lean, 1.0f);
    return walkThrough(number, through, way, before, (homeZ(draw) - through.y) / way.y);
}

// Two to four leaders with none to three stickmen each. Everything stands on the straight ways,
// fitting the one family that accepts levels won without bends.
LevelLayout laneLevel(Draw& draw) {
    LevelLayout layout;
    const int leaders = 2 + draw.below(3);
    const std::vector<float> xs = lanes(leaders, draw);
    for (int i = 0; i < leaders; ++i) {
        const float x = xs[static_cast<std::size_t>(i)];
        SlotLayout2d slot =
            slotAt(i + 1, at(x, startZ(draw)), at(x + draw.between(-0.3f, 0.3f), homeZ(draw)));
        onTheWay(slot, draw.below(4), draw);
        layout.slots.push_back(slot);
    }
    return layout;
}

LevelLayout collectLevel(Draw& draw) {
    LevelLayout layout;
    // One leader in about a third of the draws, otherwise two.
    const int leaders = draw.below(3) == 0 ? 1 : 2;
    const std::vector<float> xs = lanes(leaders, draw);
    for (int i = 0; i < leaders; ++i) {
        const float x = xs[static_cast<std::size_t>(i)];
        SlotLayout2d slot = slotAt(i + 1, at(x + draw.between(-0.6f, 0.6f), startZ(draw)),
                                   at(x + draw.between(-0.6f, 0.6f), homeZ(draw)));
        // A lone leader has the width of the field, so it gets three to five stickmen up to 2.9 to
        // the side. Two leaders share that width and get two or three each, up to 1.6 out, which
        // keeps the zigzags from running into one another.
        if (leaders == 1) {
            zigzag(slot, 3 + draw.below(3), 2.9f, draw);
        } else {
            zigzag(slot, 2 + draw.below(2), 1.6f, draw);
        }
        layout.slots.push_back(slot);
    }
    return layout;
}

// One house, or two, on the first leader's straight way.
LevelLayout houseInTheWayLevel(Draw& draw) {
    LevelLayout layout;
    const bool two = draw.coin();
    const float x = draw.between(-1.2f, 1.2f);
    // This slot's house stands at the far end, so houses placed near the same x at lower heights
    // lie on its straight way.
    SlotLayout2d first =
        slotAt(1, at(x, startZ(draw)), at(x + draw.between(-0.4f, 0.4f), draw.between(7.8f, 8.4f)));
    const float side = draw.side();
    // The second leader starts beside the first but has its house on the first's lane. With two
    // blocking houses this one stays at 1.8 or lower and the other at 4.3 or higher, leaving at
    // least 2.5 between them, more than kHouseGap.
    SlotLayout2d second = slotAt(2, at(x + side * draw.between(2.6f, 3.2f), startZ(draw)),
                                 at(x + draw.between(-0.2f, 0.2f),
                                    two ? draw.between(-0.8f, 1.8f) : draw.between(0.5f, 3.0f)));
    if (draw.coin()) {
        // On the side away from the second leader; the third leader, if there is one, starts on
        // this side too.
        first.stickmen.push_back(at(x - side * draw.between(2.2f, 2.8f), draw.between(2.5f, 5.0f)));
    }
    // The slots are copied in here, so changes to `first` or `second` have to come before this
    // line.
    layout.slots = {first, second};
    if (two) {
        SlotLayout2d third = slotAt(3, at(x - side * draw.between(2.4f, 3.0f), startZ(draw)),
                                    at(x + draw.between(-0.3f, 0.3f), draw.between(4.3f, 5.4f)));
        if (draw.coin()) {
            onTheWay(third, 1, draw);
        }
        layout.slots.push_back(third);
    }
    return layout;
}

LevelLayout headOnLevel(Draw& draw) {
    LevelLayout layout;
    // Higher than startZ would put it, because the second leader's house has to fit below this
    // start.
    const Vec2 start{draw.between(-2.0f, 2.0f), draw.between(-4.8f, -3.8f)};
    const Vec2 home{draw.between(-2.0f, 2.0f), draw.between(7.8f, 8.5f)};
    SlotLayout2d first = slotAt(1, at(start.x, start.y), at(home.x, home.y));
    // The second starts on the first's way and walks down it to a house beside the first's
    // start.
    const float share = draw.between(0.58f, 0.72f);
    // A point on the first leader's straight way: from z = -4 to z = 8 with a share of 0.6 it is
    // at 3.2. The second leader starts here, within 0.4 sideways.
    const Vec2 meet{start.x + (home.x - start.x) * share, start.y + (home.y - start.y) * share};
    const float side = draw.side();
    // Its house ends 1.2 to 2.2 to the side of the first start and at least 1.2 below it. The
    // closest case, 1.2 by 1.2, is about 1.7 apart and under kHouseGap, so wellSpaced sends some
    // of these layouts back for another try.
    SlotLayout2d second =
        slotAt(2, at(meet.x + draw.between(-0.4f, 0.4f), meet.y),
               at(start.x + side * draw.between(1.2f, 2.2f), draw.between(-6.5f, -6.0f)));
    if (draw.coin()) {
        first.stickmen.push_back(
            at(start.x - side * draw.between(2.0f, 3.0f), start.y + draw.between(3.5f, 6.5f)));
    }
    if (draw.coin()) {
        // Beside the second leader's way down, on the side its house is on, while the first
        // leader's optional stickman is on the other side.
        second.stickmen.push_back(
            at(meet.x + side * draw.between(2.0f, 3.0f), meet.y - draw.between(3.0f, 5.5f)));
    }
    layout.slots = {first, second};
    return layout;
}

// Two leaders climbing the field on slanted ways that cross where both arrive at once.
void crossingPair(LevelLayout& layout, Vec2 cross, float before, Draw& draw) {
    // Opposite leans make the two ways cross, and nearly equal `before` lengths bring both leaders
    // to the crossing at nearly the same moment. The pair takes slot numbers 1 and 2, so it must
    // be added to a layout that has no slots yet.
    const float side = draw.side();
    layout.slots.push_back(upThrough(1, cross, side * draw.between(0.35f, 0.75f), before, draw));
    layout.slots.push_back(upThrough(2, cross, -side * draw.between(0.35f, 0.75f),
                                     before + draw.between(-0.3f, 0.3f), draw));
}

LevelLayout crossingLevel(Draw& draw) {
    LevelLayout layout;
    const Vec2 cross{draw.between(-1.0f, 1.0f), draw.between(-1.0f, 2.0f)};
    crossingPair(layout, cross, draw.between(4.8f, 6.4f), draw);
    const int more = draw.below(3);
    for (int k = 0; k < more; ++k) {
        // Either slot may be picked twice. Both stickmen then stand near the middle of the same
        // way, at a share of 0.45 to 0.55, and a pair that lands too close makes wellSpaced ask
        // for a redraw.
        onTheWay(layout.slots[static_cast<std::size_t>(draw.below(2))], 1, draw);
    }
    return layout;
}

// A crowd crossing the field at height `z` from the side `from`, its stickmen on its way.
SlotLayout2d crowdAcross(int number, float z, float from, int stickmen, Draw& draw) {
    // Leader and house are at opposite edges with nearly the same height, so the way is close to
    // level and climbing lanes must cross it.
    SlotLayout2d crowd =
        slotAt(number, at(from * draw.between(3.4f, 3.9f), z),
               at(-from * draw.between(3.1f, 3.6f), z + draw.between(-0.8f, 0.8f)));
    onTheWay(crowd, stickmen, draw);
    return crowd;
}

LevelLayout longCrowdLevel(Draw& draw) {
    LevelLayout layout;
    const float from = draw.side();
    layout.slots.push_back(
        crowdAcross(1, draw.between(-2.5f, 2.0f), from, 2 + draw.below(3), draw));
    // Leaders walking up across the crowd's way, downstream of its leader.
    const int climbers = 1 + draw.below(2);
    // A single climber is placed by the walking direction: for a crowd coming from the left (from
    // = -1) x is -1.0 to 2.2, so it mostly stands in the half the crowd reaches later. Two
    // climbers take ordinary lanes instead.
    const std::vector<float> xs =
        climbers == 1 ? std::vector<float>{-from * draw.between(-1.0f, 2.2f)} : lanes(2, draw);
    for (int i = 0; i < climbers; ++i) {
        const float x = xs[static_cast<std::size_t>(i)];
        layout.slots.push_back(slotAt(i + 2, at(x, draw.between(-6.5f, -5.8f)),
                                      at(x + draw.between(-0.4f, 0.4f), draw.between(7.6f, 8.4f))));
    }
    return layout;
}

// Crowds longer than their leaders on three or four leaders: one or two crowds cross the
// field, the others climb across their ways.
LevelLayout longCrowdsLevel(Draw& draw) {
    LevelLayout layout;
    const int leaders = draw.below(3) == 0 ? 3 : 4;
    // The crowds count among the leaders, so one to three climbers remain. lanes must handle a
    // single climber here, which happens with three leaders and two crowds.
    const int crowds = draw.coin() ? 2 : 1;
    const float from = draw.side();
    if (crowds == 1) {
        layout.slots.push_back(
            crowdAcross(1, draw.between(-2.0f, 2.0f), from, 3 + draw.below(2), draw));
    } else {
        // Two crowds walk in opposite directions at separate heights, at least 2.5 apart at their
        // starts, so they cross the climbers rather than each other's leader.
        layout.slots.push_back(
            crowdAcross(1, draw.between(-3.2f, -1.0f), from, 2 + draw.below(3), draw));
        layout.slots.push_back(
            crowdAcross(2, draw.between(1.5f, 3.6f), -from, 2 + draw.below(3), draw));
    }
    const int climbers = leaders - crowds;
    const std::vector<float> xs = lanes(climbers, draw);
    for (int i = 0; i < climbers; ++i) {
        // Three lanes can reach 4.2 from the centre; scaled by 0.85 they stay within 3.57.
        const float x = xs[static_cast<std::size_t>(i)] * (climbers == 3 ? 0.85f : 1.0f);
        // Numbers go on after the crowds: with two crowds the first climber is slot 3.
        SlotLayout2d climber = slotAt(crowds + i + 1, at(x, draw.between(-6.5f, -5.8f)),
                                      at(x + draw.between(-0.3f, 0.3f), draw.between(7.6f, 8.4f)));
        layout.slots.push_back(climber);
    }
    return layout;
}

// Houses handed round: a neighbouring pair swapped (two pairs on four lanes), the outer
// lanes swapped over the middle, or three neighbours each one lane along.
LevelLayout swappedLevel(Draw& draw) {
    LevelLayout layout;
    const int leaders = 3 + draw.below(2);
    const std::vector<float> xs = lanes(leaders, draw);
    // to[i] is the lane whose house leader i walks to. It starts as "everyone straight ahead", and
    // each pattern below only swaps or rotates entries, so no house is given out twice.
    std::vector<int> to(static_cast<std::size_t>(leaders));
    for (int i = 0; i < leaders; ++i) {
        to[static_cast<std::size_t>(i)] = i;
    }
    const int pattern = draw.below(3);
    if (pattern == 0) {
        const int pair = draw.below(leaders - 1);
        std::swap(to[static_cast<std::size_t>(pair)], to[static_cast<std::size_t>(pair + 1)]);
        // A second swap needs two lanes that the first left alone. On four lanes that holds for
        // pairs 0-1 and 2-3 but not for the middle pair 1-2, which is why pair 1 is excluded.
        if (leaders == 4 && pair != 1 && draw.coin()) {
            const int other = pair == 0 ? 2 : 0;
            std::swap(to[static_cast<std::size_t>(other)], to[static_cast<std::size_t>(other + 1)]);
        }
    } else if (pattern == 1) {
        const int first = leaders == 4 ? draw.below(2) : 0;
        // Leaders two lanes apart trade houses while the one between keeps its own, so both
        // slanted ways cross the middle leader's lane.
        std::swap(to[static_cast<std::size_t>(first)], to[static_cast<std::size_t>(first + 2)]);
    } else {
        const int first = leaders == 4 ? draw.below(2) : 0;
        const int step = draw.coin() ? 1 : 2;
        for (int k = 0; k < 3; ++k) {
            // Rotates three neighbours. With first = 1 and step = 1, lanes 1, 2 and 3 go to 2, 3
            // and 1; a step of 2 turns the same three the other way.
            to[static_cast<std::size_t>(first + k)] = first + (k + step) % 3;
        }
    }
    for (int i = 0; i < leaders; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const auto goes = static_cast<std::size_t>(to[k]);
        SlotLayout2d slot = slotAt(i + 1, at(xs[k], startZ(draw)),
                                   at(xs[goes] + draw.between(-0.2f, 0.2f), homeZ(draw)));
        // Leaders that keep their lane get stickmen half the time, moved ones a quarter of the
        // time. Stickmen of a moved leader lie on its slanted way; those of a straight one stand
        // beside it and call for a bend.
        if (goes == k ? draw.coin() : draw.below(4) == 0) {
            if (goes == k) {
                zigzag(slot, leaders == 4 && draw.coin() ? 2 : 1, draw.between(1.1f, 1.4f), draw);
            } else {
                onTheWay(slot, 1, draw);
            }
        }
        layout.slots.push_back(slot);
    }
    return layout;
}

// A swapped pair whose ways cross at the house of a third leader.
LevelLayout swappedInTheWayLevel(Draw& draw) {
    LevelLayout layout;
    const int leaders = draw.below(3) == 0 ? 3 : 4;
    const std::vector<float> xs = lanes(leaders, draw);
    // Left lane of the swapped pair, so it stops one short of the last lane. With at least three
    // leaders one or two others remain, and `others` is never empty.
    const int pair = draw.below(leaders - 1);
    std::vector<int> others;
    for (int i = 0; i < leaders; ++i) {
        if (i != pair && i != pair + 1) {
            others.push_back(i);
        }
    }
    const int blocker =
        others[static_cast<std::size_t>(draw.below(static_cast<int>(others.size())))];
    const auto p = static_cast<std::size_t>(pair);
    // Halfway between the two lanes. Starts average -5.5 and homes 7.45, so two swapped ways cross
    // near z = 1, the middle of the range drawn here.
    const Vec2 cross{(xs[p] + xs[p + 1]) / 2.0f + draw.between(-0.3f, 0.3f),
                     draw.between(-0.5f, 2.5f)};
    for (int i = 0; i < leaders; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const Vec2 start = at(xs[k], startZ(draw));
        if (i == pair || i == pair + 1) {
            // The house goes on the partner's lane, which is what makes this pair cross.
            const float x = xs[i == pair ? p + 1 : p];
            SlotLayout2d slot =
                slotAt(i + 1, start, at(x + draw.between(-0.2f, 0.2f), homeZ(draw)));
            const int beside = draw.below(3);
            if (beside == 0) {
                onTheWay(slot, 1, draw);
            } else if (beside == 1) {
                zigzag(slot, 1, draw.between(1.1f, 1.4f), draw);
            }
            layout.slots.push_back(slot);
        } else if (i == blocker) {
            // The blocker gets no stickmen; its part is the house standing at the crossing.
            layout.slots.push_back(slotAt(i + 1, start, at(cross.x, cross.y)));
        } else {
            // Reached only with four leaders: the one that is neither swapped nor the blocker. It
            // gets two stickmen in about two of three draws, otherwise one.
            SlotLayout2d slot =
                slotAt(i + 1, start, at(xs[k] + draw.between(-0.2f, 0.2f), homeZ(draw)));
            zigzag(slot, draw.below(3) == 0 ? 1 : 2, 1.1f, draw, 0.0f, 0.06f);
            layout.slots.push_back(slot);
        }
    }
    return layout;
}

// A walk across the field meets a climb at the same moment; on three leaders a second climb
// meets it again further along.
LevelLayout tightTimingLevel(Draw& draw) {
    LevelLayout layout;
    const float from = draw.side();
    const bool twice = draw.coin();
    // With a second meeting to come, the first is moved towards the side the walker starts from. A
    // walker from the left then meets the first climb at x = -1.6 to -0.6 and has room for the
    // second one further right.
    const Vec2 cross{twice ? from * draw.between(0.6f, 1.6f) : draw.between(-1.4f, 1.4f),
                     draw.between(-1.5f, 2.0f)};
    float before = 0.0f;
    const SlotLayout2d walker =
        acrossThrough(1, cross, from, draw.between(-0.3f, 0.3f), draw, before);
    layout.slots.push_back(walker);
    layout.slots.push_back(
        upThrough(2, cross, draw.between(-0.25f, 0.25f), before + draw.between(-0.4f, 0.4f), draw));
    if (twice) {
        // Direction taken from the walker's rounded ends, so the second meeting point lies on the
        // way as it is actually written.
        const Vec2 way =
            heading(walker.house.x - walker.leader.x, walker.house.y - walker.leader.y);
        const float further = draw.between(2.4f, 3.0f);
        const Vec2 again{cross.x + way.x * further, cross.y + way.y * further};
        // The walker has covered before + further units when it gets to the second point, so this
        // climber gets a run-up of that length, give or take 0.4. Using `before` alone would bring
        // it there too early.
        layout.slots.push_back(upThrough(3, again, draw.between(-0.2f, 0.2f),
                                         before + further + draw.between(-0.4f, 0.4f), draw));
    }
    return layout;
}

// Crossing ways with tight timing: two climbs cross where a walk across the field passes at
// the same moment.
LevelLayout crossingTimingLevel(Draw& draw) {
    LevelLayout layout;
    const Vec2 cross{draw.between(-1.0f, 1.0f), draw.between(-0.8f, 1.8f)};
    float before = 0.0f;
    // Built first because the pair's timing needs the `before` it hands back, yet added last so
    // that the slots stand in the order 1, 2, 3.
    SlotLayout2d walker =
        acrossThrough(3, cross, draw.side(), draw.between(-0.3f, 0.3f), draw, before);
    crossingPair(layout, cross, before + draw.between(-0.3f, 0.3f), draw);
    layout.slots.push_back(walker);
    return layout;
}

LevelLayout roundHouseLevel(Draw& draw) {
    LevelLayout layout;
    const bool third = draw.coin();
    // With a third lane beside it the first lane stays nearer the centre, leaving that side room
    // for leader, house and zigzag.
    const float x = third ? draw.between(-0.8f, 0.8f) : draw.between(-1.5f, 1.5f);
    const float houseZ = draw.between(0.5f, 2.5f);
    SlotLayout2d first =
        slotAt(1, at(x, startZ(draw)), at(x + draw.between(-0.3f, 0.3f), draw.between(8.2f, 8.6f)));
    // Behind the second slot's house as seen from the first leader, and at least 3.0 beyond it, so
    // clear of kHouseGap. It stands no higher than 6.0, which leaves 2.2 to the first leader's own
    // house at 8.2 or above.
    first.stickmen.push_back(at(x + draw.between(-0.3f, 0.3f), houseZ + draw.between(3.0f, 3.5f)));
    const float side = draw.side();
    SlotLayout2d second = slotAt(2, at(x + side * draw.between(2.6f, 3.3f), startZ(draw)),
                                 at(x + draw.between(-0.2f, 0.2f), houseZ));
    if (draw.coin()) {
        onTheWay(second, 1, draw);
    }
    layout.slots = {first, second};
    if (third) {
        const float lane = x - side * draw.between(2.5f, 3.1f);
        SlotLayout2d other =
            slotAt(3, at(lane, startZ(draw)), at(lane + draw.between(-0.3f, 0.3f), homeZ(draw)));
        zigzag(other, 1 + draw.below(2), 1.0f, draw);
        layout.slots.push_back(other);
    }
    return layout;
}

LevelLayout crossingCrowdsLevel(Draw& draw) {
    LevelLayout layout;
    // Both crowds get the same number, one to three, and share `inward` and `up`, so they gather
    // in much the same way on either side.
    const int count = 1 + draw.below(3);
    // How far in from its side and how far up from its leader a crowd starts to gather: the
    // further in and up, the later and nearer the middle the two crowds cross.
    const float inward = draw.between(0.0f, 1.4f);
    const float up = draw.between(1.8f, 3.4f);
    for (const float from : {-1.0f, 1.0f}) {
        SlotLayout2d slot =
            slotAt(from < 0.0f ? 1 : 2, at(from * draw.between(3.3f, 3.9f), startZ(draw)),
                   at(-from * draw.between(2.6f, 3.7f), draw.between(5.6f, 8.3f)));
        // The crowd gathers up its own side before it crosses.
        const float x = slot.leader.x - from * (inward + draw.between(0.0f, 0.4f));
        for (int k = 0; k < count; ++k) {
            // Steps of 2.2 with up to 0.3 of wobble either way keep neighbours at least 1.6 apart
            // in z, above kFigureGap.
            const float z =
                slot.leader.y + up + 2.2f * static_cast<float>(k) + draw.between(-0.3f, 0.3f);
            slot.stickmen.push_back(at(x + draw.between(-0.3f, 0.3f), z));
        }
        layout.slots.push_back(slot);
    }
    return layout;
}

LevelLayout mixLevel(Draw& draw) {
    LevelLayout layout;
    const int leaders = draw.below(3) == 0 ? 3 : 4;
    const std::vector<float> xs = lanes(leaders, draw);
    std::vector<float> houses = xs;
    const int pair = draw.below(leaders - 1);
    // Only the house lanes trade places; `xs` still says where the leaders start, so exactly two
    // neighbours walk on a slant.
    std::swap(houses[static_cast<std::size_t>(pair)], houses[static_cast<std::size_t>(pair + 1)]);
    const bool onTheSwappedWays = draw.coin();
    for (int i = 0; i < leaders; ++i) {
        const auto k = static_cast<std::size_t>(i);
        SlotLayout2d slot = slotAt(i + 1, at(xs[k], startZ(draw)),
                                   at(houses[k] + draw.between(-0.2f, 0.2f), homeZ(draw)));
        if (i != pair && i != pair + 1) {
            // Unswapped lanes always have a zigzag: two stickmen on four lanes, one or two on
            // three.
            zigzag(slot, leaders == 3 && draw.coin() ? 1 : 2, draw.between(1.1f, 1.4f), draw);
        } else if (onTheSwappedWays && (i == pair || draw.coin())) {
            // A swapped way is a long slant: a stickman beside it bends it further.
            if (draw.coin()) {
                zigzag(slot, 1, draw.between(1.1f, 1.4f), draw);
            } else {
                onTheWay(slot, 1, draw);
            }
        }
        layout.slots.push_back(slot);
    }
    return layout;
}

// A crowd in every lane, each gathered in a zigzag that reaches towards the next lane.
LevelLayout everyLaneLevel(Draw& draw) {
    LevelLayout layout;
    const int leaders = draw.below(3) == 0 ? 3 : 4;
    // Four lanes stand closer than two houses may, so their houses stand at two heights, and
    // the outer zigzags still reach no further than the field.
    const std::vector<float> xs = leaders == 3 ? lanes(3, draw) : narrowLanes(draw);
    // In step (every lane's first stickman on the same side) or each lane its own way; four
    // lanes stand too close for zigzags out of step.
    const float together = leaders == 4 || draw.coin() ? draw.side() : 0.0f;
    const int high = draw.below(2);  // the lanes whose houses stand higher: even or odd
    for (int i = 0; i < leaders; ++i) {
        const float x = xs[static_cast<std::size_t>(i)];
        // On four lanes the houses alternate between 7.4 or more and 6.4 or less. Neighbours are
        // thus at least 1.0 apart in z, which makes up for lanes under kHouseGap apart; houses in
        // the same row are two lanes apart.
        const float z =
            leaders == 3 || i % 2 == high ? draw.between(7.4f, 8.3f) : draw.between(5.9f, 6.4f);
        SlotLayout2d slot =
            slotAt(i + 1, at(x, startZ(draw)), at(x + draw.between(-0.2f, 0.2f), z));
        if (leaders == 3) {
            zigzag(slot, 2 + draw.below(2), draw.between(1.1f, 1.5f), draw, together, 0.06f);
        } else {
            zigzag(slot, 2, draw.between(1.35f, 1.45f), draw, together, 0.06f);
        }
        layout.slots.push_back(slot);
    }
    return layout;
}

// Redraws until the figures stand apart; the draw stays a function of the seed alone.
std::function<LevelLayout(std::uint64_t)> drawn(LevelLayout (*make)(Draw&)) {
    // One Draw serves all tries, so a redraw continues the sequence instead of repeating the same
    // layout. After the last try the layout is returned even if it is still crowded, and the
    // caller has to check wellSpaced itself, as generateLevels does.
    return [make](std::uint64_t seed) {
        Draw draw(seed);
        LevelLayout layout = make(draw);
        for (int again = 0; again < kRedraws && !wellSpaced(layout); ++again) {
            layout = make(draw);
        }
        return layout;
    };
}

// The flag in each row is compared with the solver's needsBentRoutes, and a mismatch rejects the
// level; `lanes` alone asks for levels that straight trails win. Row order counts: when no idea is
// named, draws go round the rows in this order, so adding or moving a row changes what a given
// seed produces.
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
        {"swapped-in-the-way", "swapped houses with a house where their ways cross",
         "Swapped houses, and a house between them", true, drawn(swappedInTheWayLevel)},
        {"crossing-timing", "crossing routes and a walk across them at the same moment",
         "Three ways meet: time them apart", true, drawn(crossingTimingLevel)},
        {"long-crowds", "long crowds across the climbing leaders' ways",
         "Wait until the whole crowd has gone by", true, drawn(longCrowdsLevel)},
        {"every-lane", "a crowd in every lane: zigzags reach into the next lane",
         "Crowds side by side: keep them in step", true, drawn(everyLaneLevel)},
    };
}

Ordered point3(Vec2 ground, double y) {
    const auto round3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    return Ordered::array({round3(ground.x), y, round3(ground.y)});
}

std::string slotName(const char* prefix, int slot) {
    return prefix + std::to_string(slot);
}

// Writes references as paths from the level's name, such as Level01/House2. The targets are made
// in addSlotObjects, boardObject and handObject, so a rename there has to be repeated here.
Ordered leaderObject(const std::string& level, const SlotLayout2d& plan) {
    const int slot = plan.slot;
    const std::string base = level + "/Player" + std::to_string(slot);
    // The first slot's component names carry no number, while later slots have theirs: MouseNavi,
    // then MouseNavi2.
    const std::string controller = slot == 1 ? "MouseNavi" : slotName("MouseNavi", slot);
    const std::string follower = slot == 1 ? "NaviControl" : slotName("NaviControl", slot);
    Ordered enemies = Ordered::array();
    for (int i = 0; i < kFollowers; ++i) {
        // These paths must match the follower names given in addSlotObjects, for example
        // Level01/Follower2_0.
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

// Appends what one slot needs: leader, house, house label, arrow, stickmen and followers.
// `children` is shared by all slots, and the slot number in each name keeps the names apart.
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
    // In the JSON library a braced list of pairs that start with a string becomes an object, hence
    // the doubled braces: the outer pair makes the object, the inner one its single entry.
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
        // Spreads the facing directions without a random draw, so the file depends on the layout
        // alone. The third stickman (k = 2) of slot 3 gets 154 + 120 = 274 degrees; larger sums
        // wrap at 360.
        stickman["rotation"] = Ordered::array({0, (static_cast<int>(k) * 77 + slot * 40) % 360, 0});
        stickman["components"] = {{"Stickman", {{"levelStart", level + "/Board"}}}};
        children.push_back(stickman);
    }
    for (int i = 0; i < kFollowers; ++i) {
        Ordered fields = Ordered::object();
        fields["levelStart"] = level + "/Board";
        fields["playerObject"] = level + "/Player" + number;
        // 0.45 for the first follower up to 4.5 for the tenth, rounded to two decimals so that
        // products such as 0.45 * 3 are written cleanly.
        fields["timeSpawn"] = std::round(0.45 * (i + 1) * 100.0) / 100.0;
        fields["effectTeleport"] = "Teleport" + number;
        fields["effectDestroy"] = "Boom";
        Ordered follower = Ordered::object();
        follower["template"] = "Follower" + number;
        follower["name"] = "Follower" + number + "_" + std::to_string(i);
        // All followers of a slot are placed on the leader's own start; their timeSpawn values are
        // what sets them apart.
        follower["position"] = point3(plan.leader, kLeaderY);
        follower["components"] = {{"MouseNaviEnemy", fields}};
        children.push_back(follower);
    }
}

// Pairs of x and z without a height, rounded like point3. An empty path gives an empty array.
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
    // Matched by the leader's object name, so the "Player" prefix here must stay the same as in
    // leaderObject.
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
        // A slot without a found trail still gets its key, with an empty array. That is the case
        // for every slot in the file handed to the solver.
        fields["trail" + std::to_string(slot.slot)] = groundPath(trailOfSlot(trails, slot.slot));
    }
    fields["comesBack"] = comesBack;
    return fields;
}

Ordered fingerObject(const std::string& level, const LevelLayout& layout,
                     const std::vector<DrawnTrail>& trails) {
    // Needs at least one slot. The finger belongs to the first slot alone and starts at its
    // leader.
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
        // The leader itself counts too: three stickmen make 4. The number has to equal one plus
        // the Stickman objects that addSlotObjects writes for the slot.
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

// Two trackers, left foot and right, for each leader and each follower. One slot has 1 + 10
// figures and so 22 trackers; four slots have 88. Stickmen get none.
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

// One draw on its way through a batch. The main thread fills in the layout and the two checks
// before any worker starts; a worker then writes `solved` and `solveRan` of the record it took,
// and the main thread reads them after the join.
struct Drawn {
    // Index into ideaFamilies().
    std::size_t family = 0;
    std::uint64_t seed = 0;
    LevelLayout layout;
    std::string signature;
    bool spaced = false;
    bool likeKept = false;  // looks like a level kept before its batch: not worth solving
    SolveResult solved;
    bool solveRan = false;
};

// Goes through text to change from JSON that keeps insertion order to the plain kind passed to
// solveLevel. The level files keep the ordered type, so their keys stay in the order written.
nlohmann::json plainJson(const Ordered& ordered) {
    return nlohmann::json::parse(ordered.dump());
}

std::string levelName(int number) {
    char name[32];
    // Pads to two digits: 7 gives Level07, while 120 gives Level120.
    std::snprintf(name, sizeof name, "Level%02d", number);
    return name;
}

}  // namespace

const std::vector<IdeaFamily>& ideaFamilies() {
    // Built once, on first use, and never changed afterwards, so pointers into it stay valid and
    // generateLevels can turn one into an index by subtraction.
    static const std::vector<IdeaFamily> families = makeFamilies();
    return families;
}

// Exact match, upper and lower case included; null when there is no such family.
const IdeaFamily* ideaFamilyNamed(const std::string& name) {
    for (const IdeaFamily& family : ideaFamilies()) {
        if (family.name == name) {
            return &family;
        }
    }
    return nullptr;
}

namespace {

// Left and right exchanged on a copy; heights, slot numbers and the order of slots stay.
LevelLayout mirrored(const LevelLayout& layout) {
    LevelLayout seen = layout;
    for (SlotLayout2d& slot : seen.slots) {
        slot.leader.x = -slot.leader.x;
        slot.house.x = -slot.house.x;
        for (Vec2& spot : slot.stickmen) {
            spot.x = -spot.x;
        }
    }
    return seen;
}

// The most stickmen of `from` that can each be paired with a different one of `to` standing
// within the likeness distance (augmenting paths; a slot holds a handful).
std::size_t pairedStickmen(const std::vector<Vec2>& from, const std::vector<Vec2>& to) {
    std::vector<int> pairedWith(to.size(), -1);
    std::vector<bool> tried;
    // Finds a partner for from[i], moving earlier pairs when that helps. If A stands near spots 1
    // and 2 and B near spot 1 only, A takes 1 first; B then asks for 1, A moves over to 2, and
    // both are paired. Taking the first free spot without moving anyone would leave B out. The
    // lambda is passed to itself because it cannot call itself by name.
    const auto place = [&](const auto& self, std::size_t i) -> bool {
        for (std::size_t j = 0; j < to.size(); ++j) {
            if (tried[j] || gap(from[i], to[j]) > kLikenessDistance) {
                continue;
            }
            tried[j] = true;
            if (pairedWith[j] < 0 || self(self, static_cast<std::size_t>(pairedWith[j]))) {
                pairedWith[j] = static_cast<int>(i);
                return true;
            }
        }
        return false;
    };
    std::size_t paired = 0;
    for (std::size_t i = 0; i < from.size(); ++i) {
        // Cleared for each stickman, since a spot that was no help to the last one may be for this
        // one. Within one search the marks stop the recursion from visiting a spot twice.
        tried.assign(to.size(), false);
        paired += place(place, i) ? 1 : 0;
    }
    return paired;
}

// The stickmen of each of two matched slots left without a counterpart in the other.
struct LeftOver {
    std::size_t first = 0;
    std::size_t second = 0;
};

// Nothing when the slots' leaders or houses stand apart.
std::optional<LeftOver> leftOver(const SlotLayout2d& a, const SlotLayout2d& b) {
    // Leaders and houses must both match; stickmen are counted only after that. A distance of
    // exactly kLikenessDistance still counts as near.
    if (gap(a.leader, b.leader) > kLikenessDistance || gap(a.house, b.house) > kLikenessDistance) {
        return std::nullopt;
    }
    const std::size_t paired = pairedStickmen(a.stickmen, b.stickmen);
    return LeftOver{a.stickmen.size() - paired, b.stickmen.size() - paired};
}

// Tries every way of matching the slots of `b` to those of `a`, so slot numbers play no part. Both
// must have the same number of slots, which the caller checks. Four slots mean at most 24 orders.
bool alikeAsDrawn(const LevelLayout& a, const LevelLayout& b) {
    std::vector<std::size_t> order(b.slots.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Has to start in ascending order, because next_permutation returns false once it wraps
        // round to that order; any other start would skip some matchings.
        order[i] = i;
    }
    do {
        LeftOver over;
        bool matched = true;
        for (std::size_t i = 0; i < order.size() && matched; ++i) {
            const std::optional<LeftOver> slot = leftOver(a.slots[i], b.slots[order[i]]);
            matched = slot.has_value();
            if (matched) {
                over.first += slot->first;
                over.second += slot->second;
                // The allowance is for the whole layout, not for each slot: one unmatched stickman
                // on either side. Levels that differ by one extra stickman, or by one that stands
                // elsewhere, are still alike; two such differences are not.
                matched = over.first <= 1 && over.second <= 1;
            }
        }
        if (matched) {
            return true;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    return false;
}

}  // namespace

// Mirror images count as the same level. Mirroring one of the two is enough, since the distances
// come out the same whichever is turned.
bool layoutsLookAlike(const LevelLayout& a, const LevelLayout& b) {
    if (a.slots.size() != b.slots.size()) {
        return false;
    }
    return alikeAsDrawn(a, b) || alikeAsDrawn(a, mirrored(b));
}

std::string layoutSignature(const LevelLayout& layout) {
    // Counts in half units, so small shifts often give the same text: 1.3 doubles to 2.6 and
    // becomes 3.
    const auto half = [](float v) { return static_cast<int>(std::lround(v * 2.0f)); };
    std::string text;
    for (const SlotLayout2d& slot : layout.slots) {
        // A leader at (1.3, -5.2) with its house at (1.1, 7.4) reads |3,-10>2,15. Slots are taken
        // in stored order, so the same layout with its slots renumbered gives a different text,
        // unlike in layoutsLookAlike.
        text += "|" + std::to_string(half(slot.leader.x)) + "," +
                std::to_string(half(slot.leader.y)) + ">" + std::to_string(half(slot.house.x)) +
                "," + std::to_string(half(slot.house.y));
        std::vector<std::pair<int, int>> stickmen;
        for (const Vec2& spot : slot.stickmen) {
            stickmen.emplace_back(half(spot.x), half(spot.y));
        }
        // The order in which stickmen were drawn must not change the text.
        std::sort(stickmen.begin(), stickmen.end());
        for (const auto& [x, z] : stickmen) {
            text += ":" + std::to_string(x) + "," + std::to_string(z);
        }
    }
    return text;
}

// Used twice for a kept level: first without idea or trails as input for the solver, then with the
// real name, the idea and the trails found. An empty hint leaves out the Hint object and also sets
// comesBack to false.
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
    // The level is written switched off, like the finger inside it.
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

// A win share of 0.2 with 3 leaders, 4 stickmen and 2 waypoints gives 8 + 3 + 1 + 0.6 = 12.6. A
// higher number means harder.
double hardnessOf(const SolveResult& solved) {
    const SolveDifficulty& d = solved.difficulty;
    // The share of sampled trail sets that lose carries most of it; more leaders, stickmen and
    // waypoints break ties between levels that the samples rate alike.
    return 10.0 * (1.0 - d.winShare) + 1.0 * d.leaders + 0.25 * d.stickmen + 0.3 * d.waypoints;
}

// Throws std::invalid_argument for an unknown idea before anything is drawn, and passes on an
// exception from a worker. Returns fewer levels than asked for when the allowed draws run out, so
// the caller has to compare the number kept with the count.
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
        // Position in the family list by pointer subtraction. A name given twice is stored twice
        // and so gets twice the share of draws.
        families.push_back(static_cast<std::size_t>(family - ideaFamilies().data()));
    }
    if (families.empty()) {
        for (std::size_t i = 0; i < ideaFamilies().size(); ++i) {
            families.push_back(i);
        }
    }
    // hardware_concurrency may return 0 when the number is unknown, so at least one thread is
    // taken.
    const int threads = options.threads > 0
                            ? options.threads
                            : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    SolveOptions solve;
    // One thread per search, because whole levels are already solved side by side.
    solve.threads = 1;
    // A time limit that could really be reached would make the outcome depend on the machine's
    // speed.
    solve.seconds = 1e6;  // the candidate count ends every search
    solve.maxCandidates = options.solverCandidates;
    solve.difficultySamples = options.solverSamples;

    GenerateSummary summary;
    const auto likeKept = [&summary](const LevelLayout& layout) {
        return std::any_of(summary.kept.begin(), summary.kept.end(),
                           [&layout](const GeneratedLevel& kept) {
                               return layoutsLookAlike(layout, kept.layout);
                           });
    };
    // Upper limit on draws, so a family that rarely gives a usable level cannot keep the loop
    // running for ever.
    const int most = std::max(1, options.count) * std::max(1, options.attemptsPerLevel);
    int nextDraw = 0;
    while (static_cast<int>(summary.kept.size()) < options.count && nextDraw < most) {
        // A batch of draws solved side by side, then judged in draw order.
        const int batch = std::min(threads * 2, most - nextDraw);
        std::vector<Drawn> drawnBatch(static_cast<std::size_t>(batch));
        for (int i = 0; i < batch; ++i) {
            Drawn& each = drawnBatch[static_cast<std::size_t>(i)];
            const int k = nextDraw + i;
            // Families take turns by draw number, across batches as well: with three families,
            // draw 7 goes to the second one (7 % 3 = 1).
            each.family = families[static_cast<std::size_t>(k) % families.size()];
            each.seed = mixed(options.seed, static_cast<std::uint64_t>(k));
            each.layout = ideaFamilies()[each.family].make(each.seed);
            each.signature = ideaFamilies()[each.family].name + layoutSignature(each.layout);
            each.spaced = wellSpaced(each.layout);
            // Compared here with earlier batches only, to save the cost of solving a layout that
            // would be refused anyway. No worker is running yet, so `summary.kept` can be read
            // without a lock.
            each.likeKept = each.spaced && likeKept(each.layout);
        }
        std::atomic<int> next{0};
        std::exception_ptr failure;
        std::mutex failed;
        const auto work = [&] {
            // The atomic counter gives each index to one worker. Workers write to different
            // records of a vector that does not change size, so the results themselves need no
            // lock.
            for (int i; (i = next++) < batch;) {
                Drawn& each = drawnBatch[static_cast<std::size_t>(i)];
                if (!each.spaced || each.likeKept) {
                    continue;
                }
                try {
                    SolveOptions own = solve;
                    own.seed = each.seed;
                    const Ordered file = levelFileOf("Level01", each.layout, "", "", {}, false);
                    each.solved = solveLevel(plainJson(file), assets, own, "generated level");
                    each.solveRan = true;
                } catch (...) {
                    // Several workers may fail in the same batch; the lock keeps the stored
                    // exception whole, and the last one stored is the one reported. The worker
                    // then goes on with the next index.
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
            // Everything the workers wrote is read only after this. The exception is rethrown
            // after all joins too, because destroying a thread that is still joinable ends the
            // program.
            worker.join();
        }
        if (failure) {
            std::rethrow_exception(failure);
        }
        // Judged in draw order, not in the order the workers finished, so thread timing does not
        // decide which of two similar levels is kept.
        for (Drawn& each : drawnBatch) {
            ++nextDraw;
            ++summary.drawn;
            // The rest of the batch is dropped once enough levels are kept, even draws that were
            // solved.
            if (static_cast<int>(summary.kept.size()) >= options.count) {
                break;
            }
            const IdeaFamily& family = ideaFamilies()[each.family];
            if (!each.spaced) {
                // Layouts that stayed crowded after all redraws never went to the solver but are
                // counted as unsolved.
                ++summary.unsolved;
                continue;
            }
            // Judged again against the levels kept earlier in this batch.
            if (each.likeKept || likeKept(each.layout)) {
                ++summary.sameLayout;
                continue;
            }
            if (!each.solveRan || !each.solved.won) {
                ++summary.unsolved;
                continue;
            }
            // Works both ways: a level meant to teach bending is refused if straight trails win
            // it, and a `lanes` level is refused if they do not.
            if (family.bent != each.solved.needsBentRoutes) {
                ++summary.bendMismatch;
                continue;
            }
            GeneratedLevel kept;
            kept.family = family.name;
            // Numbered by levels kept, not by draws, so the files have no gaps: with firstNumber 5
            // and two already kept, this one is Level07.
            kept.name = levelName(options.firstNumber + static_cast<int>(summary.kept.size()));
            kept.signature = each.signature;
            kept.drawSeed = each.seed;
            kept.layout = each.layout;
            kept.solved = each.solved;
            kept.hardness = hardnessOf(each.solved);
            // Written anew rather than reused from the solver's input, because the level's name is
            // part of nearly every path inside the file.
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
