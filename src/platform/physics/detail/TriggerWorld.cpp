/*
 * Finds which triggers have begun to overlap and what a ray meets first. Volumes are owned by body
 * id, and each holds a slot into packed shapes and bounds, which are what detection and ray casts
 * read; a change therefore has to reach the packed entry as well as the volume. Detection sweeps
 * the enabled triggers along x and reports only pairs that were not touching last time, while rays
 * also meet solid boxes. Changes are counted and briefly logged, so that a kept ray cast can be
 * checked without casting again.
 */
#include "platform/physics/detail/TriggerWorld.h"

#include <algorithm>

#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/NearestRay.h"

namespace dw {

namespace {

constexpr std::size_t kPairsPerVolume = 4;
constexpr std::size_t kBitsPerWord = 64;

// The game casts rays with no distance limit; this is far past anything in a level.
constexpr float kRayLength = 10000.0f;

}  // namespace

TriggerWorld::TriggerWorld() = default;

TriggerWorld::~TriggerWorld() = default;

void TriggerWorld::add(BodyId id, BodyOwner owner, VolumeKind kind, Vec3 size) {
    auto volume = std::make_unique<TriggerVolume>(id, owner, kind, size);
    Slot slot = 0;
    if (freeSlots_.empty()) {
        slot = static_cast<Slot>(shapes_.size());
        shapes_.emplace_back();
        bounds_.emplace_back();
        growTouchedTable();
    } else {
        // A reused slot carries no old touches, since remove has already cleared its pairs from
        // the table.
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        shapes_[slot] = VolumeShape{};
    }
    // Set before describe, which finds the packed entry through this index; joinSweep in turn
    // copies the bounds that describe writes.
    volume->object().setUserIndex(static_cast<int>(slot));
    describe(*volume);
    shapes_[slot].live = true;
    shapes_[slot].enabled = volume->enabled();
    if (volume->enabled() && volume->isTrigger()) {
        joinSweep(slot);
    }
    changed(id);
    // Ids index this table directly, so it is as long as the highest id added needs, and a removed
    // body leaves a null behind.
    if (volumes_.size() <= id) {
        volumes_.resize(std::size_t{id} + 1);
    }
    volumes_[id] = std::move(volume);
    // A crowd of walkers overlaps its neighbours: a few pairs per volume is room enough that
    // detections never grow their lists while a level runs.
    const std::size_t room = kPairsPerVolume * shapes_.size();
    // Ten volumes ask for room for 40 pairs; reserving 80 then lasts until there are more than 20.
    if (enters_.capacity() < room) {
        enters_.reserve(2 * room);
        touched_.reserve(2 * room);
        touching_.reserve(2 * room);
    }
    if (sweep_.capacity() < shapes_.size()) {
        sweep_.reserve(2 * shapes_.size());
    }
    // With room for every slot, handing one back in remove never allocates.
    if (freeSlots_.capacity() < shapes_.size()) {
        freeSlots_.reserve(shapes_.capacity());
    }
}

bool TriggerWorld::remove(BodyId id) {
    TriggerVolume* volume = find(id);
    if (volume == nullptr) {
        return false;
    }
    const Slot slot = slotOf(*volume);
    // Must come before the slot is free for reuse: the next volume in it would otherwise inherit
    // these touches, and its first overlap with the same neighbour would go unreported.
    forget(slot);
    if (volume->enabled() && volume->isTrigger()) {
        leaveSweep(slot);
    }
    // The entry stays in place, because the other volumes' slots are indices into the same array.
    // Ray casts pass it over once enabled is false.
    shapes_[slot].live = false;
    shapes_[slot].enabled = false;
    freeSlots_.push_back(slot);
    volumes_[id].reset();
    changed(id);
    return true;
}

void TriggerWorld::setTransform(BodyId id, Vec3 position, Quat rotation, Vec3 scale) {
    TriggerVolume* volume = find(id);
    if (volume == nullptr) {
        return;
    }
    // Both setters have to run, so their results are kept apart rather than joined in one
    // condition that could skip the second. Touches are not forgotten here, unlike after a resize:
    // a pair that moves but still overlaps does not enter again.
    const bool moved = volume->setPose(position, rotation);
    const bool rescaled = volume->setScale(scale);
    if (rescaled) {
        describe(*volume);
    } else if (moved) {
        // The walkers' case, dozens a frame: the pose and the bounds alone. A sphere's centre
        // is written from the numbers given, the very ones setPose put into Bullet's
        // transform: copied out of that transform right after, the wide read would wait for
        // the narrow writes.
        const Slot slot = slotOf(*volume);
        VolumeShape& shape = shapes_[slot];
        if (volume->isSphere()) {
            shape.pose.setOrigin(toBullet(position));
        } else {
            volume->describePose(shape);
        }
        bounds_[slot] = boundsOf(shape);
    } else {
        return;
    }
    changed(id);
}

void TriggerWorld::setEnabled(BodyId id, bool enabled) {
    TriggerVolume* volume = find(id);
    if (volume == nullptr || volume->enabled() == enabled) {
        return;
    }
    volume->setEnabled(enabled);
    const Slot slot = slotOf(*volume);
    shapes_[slot].enabled = enabled;
    changed(id);
    if (volume->isTrigger()) {
        if (enabled) {
            joinSweep(slot);
        } else {
            leaveSweep(slot);
        }
    }
    // Switched off and on again between two detections, a volume still overlapping its neighbour
    // counts as entering anew.
    forget(slot);
}

bool TriggerWorld::enabled(BodyId id) const {
    const TriggerVolume* volume = find(id);
    return volume != nullptr && volume->enabled();
}

void TriggerWorld::setSphereRadius(BodyId id, float radius) {
    TriggerVolume* volume = find(id);
    if (volume != nullptr && volume->isSphere()) {
        resize(*volume, Vec3{radius, 0.0f, 0.0f});
    }
}

float TriggerWorld::sphereRadius(BodyId id) const {
    const TriggerVolume* volume = find(id);
    // The radius as it was set, before any scale; zero also stands for a missing body or a box.
    return volume != nullptr && volume->isSphere() ? volume->size().x : 0.0f;
}

void TriggerWorld::setBoxHalfExtents(BodyId id, Vec3 halfExtents) {
    TriggerVolume* volume = find(id);
    if (volume != nullptr && !volume->isSphere()) {
        resize(*volume, halfExtents);
    }
}

// Compares the pairs touching now with those of the previous call. The returned list belongs to
// the world and is refilled by the next call.
const std::vector<TriggerEnter>& TriggerWorld::detectEnters() {
    enters_.clear();
    touching_.clear();
    sortSweep();
    const std::size_t count = sweep_.size();
    const Swept* swept = sweep_.data();
    for (std::size_t i = 0; i < count; ++i) {
        const Swept first = swept[i];
        for (std::size_t j = i + 1; j < count; ++j) {
            const Swept& second = swept[j];
            // Everything further along starts past this one's end.
            if (second.minX > first.maxX) {
                break;
            }
            // The sort and the check above already settle x, so only y and z are left. Bounds that
            // just meet go on to the exact test.
            if (second.minY > first.maxY || second.maxY < first.minY || second.minZ > first.maxZ ||
                second.maxZ < first.minZ) {
                continue;
            }
            const Slot a = first.slot;
            const Slot b = second.slot;
            const VolumeShape& shapeA = shapes_[a];
            const VolumeShape& shapeB = shapes_[b];
            if (!volumesTouch(shapeA, shapeB)) {
                continue;
            }
            // Lower slot first, so a pair has one form and one bit however the sweep meets it.
            // Events go by body id instead: body 9 in slot 0 and body 4 in slot 1 make the pair
            // {0, 1} but an event with 4 first.
            const SlotPair pair = a < b ? SlotPair{a, b} : SlotPair{b, a};
            touching_.push_back(pair);
            if (!touchedBefore(pair)) {
                enters_.push_back(
                    shapeA.id < shapeB.id
                        ? TriggerEnter{shapeA.owner, shapeB.owner, shapeA.id, shapeB.id}
                        : TriggerEnter{shapeB.owner, shapeA.owner, shapeB.id, shapeA.id});
            }
        }
    }
    // The old bits are cleared before the new ones are set; the other way round, a pair touching
    // both times would lose its bit and enter again next time. The bits may change only now, since
    // the sweep above was still reading the previous detection's.
    for (const SlotPair& pair : touched_) {
        markTouched(pair, false);
    }
    for (const SlotPair& pair : touching_) {
        markTouched(pair, true);
    }
    std::swap(touched_, touching_);
    // The sweep meets pairs in no useful order; the few new ones go out by body ids.
    std::sort(enters_.begin(), enters_.end(), [](const TriggerEnter& x, const TriggerEnter& y) {
        return x.firstBody != y.firstBody ? x.firstBody < y.firstBody : x.secondBody < y.secondBody;
    });
    return enters_;
}

std::optional<RayHit> TriggerWorld::rayCast(Vec3 origin, Vec3 direction) const {
    return castNearest(origin, direction).hit;
}

KeptRayCast TriggerWorld::keptRayCast(Vec3 origin, Vec3 direction) {
    // Starts the change log afresh, so an earlier kept cast can no longer be checked against it
    // once anything has changed.
    keptAt_ = revision_;
    changesSinceKept_ = 0;
    return castNearest(origin, direction);
}

KeptRayCast TriggerWorld::castNearest(Vec3 origin, Vec3 direction) const {
    KeptRayCast kept;
    kept.origin = origin;
    kept.direction = direction;
    kept.revision = revision_;
    const float length = glm::length(direction);
    // Written as a negation so that a NaN length is turned away along with zero.
    if (!(length > 0.0f)) {
        return kept;
    }
    // A few dozen closed-form tests in a row cost less than walking a tree that would have to
    // follow every volume's move.
    NearestRay nearest(toBullet(origin), toBullet(origin + direction * (kRayLength / length)));
    for (std::size_t slot = 0; slot < shapes_.size(); ++slot) {
        // The bounds test tightens as nearer hits are found, so later volumes are more often
        // spared the exact one. Slot order does not decide exact ties; NearestRay settles those by
        // id.
        if (shapes_[slot].enabled && nearest.mayHit(bounds_[slot])) {
            nearest.test(shapes_[slot]);
        }
    }
    const VolumeShape* volume = nearest.volume();
    if (volume == nullptr) {
        return kept;
    }
    RayHit hit;
    hit.point = fromBullet(nearest.point());
    hit.normal = fromBullet(nearest.normal());
    hit.owner = volume->owner;
    hit.body = volume->id;
    hit.distance = nearest.distance();
    kept.hit = hit;
    kept.nearTie = nearest.nearTie();
    return kept;
}

bool TriggerWorld::stillFinds(const KeptRayCast& kept) const {
    if (kept.revision == revision_) {
        return true;
    }
    // Only the latest kept cast's changes are logged, and only while they are few.
    if (kept.revision != keptAt_ || kept.nearTie || changesSinceKept_ > changedSinceKept_.size()) {
        return false;
    }
    const float length = glm::length(kept.direction);
    const btVector3 from = toBullet(kept.origin);
    const btVector3 to = toBullet(kept.origin + kept.direction * (kRayLength / length));
    for (std::size_t i = 0; i < changesSinceKept_; ++i) {
        const BodyId id = changedSinceKept_[i];
        // Any change to the body that was hit may have moved the hit itself, so it is not tested
        // further.
        if (kept.hit && id == kept.hit->body) {
            return false;
        }
        TriggerVolume* volume = find(id);
        if (volume == nullptr || !volume->enabled()) {
            continue;  // gone or off: it cannot take a lone nearest hit's place
        }
        // The same exact test the cast gives every volume.
        NearestRay alone(from, to);
        alone.test(shapes_[slotOf(*volume)]);
        // After a miss, any hit spoils the result. Otherwise a hit has to lie clearly farther:
        // with the kept one at 10, the limit is 10 + 0.001 + 0.0001, so a changed volume met at
        // 10.0005 calls for a new cast.
        if (alone.volume() != nullptr &&
            (!kept.hit || NearestRay::nearlyAsNear(alone.distance(), kept.hit->distance))) {
            return false;
        }
    }
    return true;
}

TriggerVolume* TriggerWorld::find(BodyId id) const {
    return id < volumes_.size() ? volumes_[id].get() : nullptr;
}

TriggerWorld::Slot TriggerWorld::slotOf(const TriggerVolume& volume) const {
    // The cast is there only because object() has no const form; nothing is written through it.
    return static_cast<Slot>(const_cast<TriggerVolume&>(volume).object().getUserIndex());
}

void TriggerWorld::resize(TriggerVolume& volume, Vec3 size) {
    if (volume.setSize(size)) {
        describe(volume);
        changed(volume.id());
        forget(slotOf(volume));
    }
}

// Leaves the entry's live and enabled flags alone; add, remove and setEnabled look after those.
void TriggerWorld::describe(const TriggerVolume& volume) {
    const Slot slot = slotOf(volume);
    VolumeShape& shape = shapes_[slot];
    volume.describe(shape);
    bounds_[slot] = boundsOf(shape);
}

void TriggerWorld::joinSweep(Slot slot) {
    // Anywhere will do: the next detection sorts it in.
    sweep_.push_back(sweptOf(bounds_[slot], slot));
}

void TriggerWorld::leaveSweep(Slot slot) {
    const auto found = std::find_if(sweep_.begin(), sweep_.end(),
                                    [slot](const Swept& swept) { return swept.slot == slot; });
    if (found != sweep_.end()) {
        sweep_.erase(found);
    }
}

void TriggerWorld::sortSweep() {
    // Moves update only bounds_, so the sweep's own copies are refreshed here before sorting.
    // Entries keep their order from the last detection, and an insertion sort over a nearly sorted
    // list costs little more than one pass.
    for (Swept& swept : sweep_) {
        swept = sweptOf(bounds_[swept.slot], swept.slot);
    }
    Swept* sorted = sweep_.data();
    for (std::size_t i = 1; i < sweep_.size(); ++i) {
        const Swept moving = sorted[i];
        std::size_t j = i;
        for (; j > 0 && sorted[j - 1].minX > moving.minX; --j) {
            sorted[j] = sorted[j - 1];
        }
        sorted[j] = moving;
    }
}

void TriggerWorld::forget(Slot slot) {
    // The list and the bits have to agree: a bit left set without its list entry would not be
    // cleared by the next detection and would go on hiding that pair's enters.
    std::erase_if(touched_, [this, slot](const SlotPair& pair) {
        if (pair.first != slot && pair.second != slot) {
            return false;
        }
        markTouched(pair, false);
        return true;
    });
}

bool TriggerWorld::touchedBefore(SlotPair pair) const {
    // One row of bits per first slot, one bit per second. With two words to a row, the pair {3,
    // 70} is in word 3 * 2 + 1 = 7, at bit 6.
    const std::size_t word = pair.first * touchedRowWords_ + pair.second / kBitsPerWord;
    return (touchedBits_[word] >> (pair.second % kBitsPerWord) & 1u) != 0;
}

void TriggerWorld::markTouched(SlotPair pair, bool touched) {
    const std::size_t word = pair.first * touchedRowWords_ + pair.second / kBitsPerWord;
    const std::uint64_t bit = std::uint64_t{1} << (pair.second % kBitsPerWord);
    touchedBits_[word] = touched ? touchedBits_[word] | bit : touchedBits_[word] & ~bit;
}

void TriggerWorld::growTouchedTable() {
    if (shapes_.size() <= touchedRowWords_ * kBitsPerWord) {
        return;
    }
    // Doubled each time, so that a scene of many volumes grows the table a few times only.
    touchedRowWords_ = std::max<std::size_t>(1, 2 * touchedRowWords_);
    touchedBits_.assign(touchedRowWords_ * kBitsPerWord * touchedRowWords_, 0);
    for (const SlotPair& pair : touched_) {
        markTouched(pair, true);
    }
}

void TriggerWorld::changed(BodyId id) {
    ++revision_;
    // A body that changes twice is logged twice. The count stops one past the log's size, which
    // stillFinds takes as too many changes to check.
    if (changesSinceKept_ < changedSinceKept_.size()) {
        changedSinceKept_[changesSinceKept_] = id;
    }
    // Counted on past the log's end, so an overflow shows.
    changesSinceKept_ = std::min(changesSinceKept_ + 1, changedSinceKept_.size() + 1);
}

}  // namespace dw
