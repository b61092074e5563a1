#include "platform/physics/detail/TriggerWorld.h"

#include <algorithm>

#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/NearestRayCallback.h"

namespace dw {

namespace {

// Solid boxes only meet rays, so the broadphase never pairs them with anything.
constexpr int kTriggerGroup = 1 << 6;
constexpr int kSolidGroup = 1 << 7;
constexpr int kRayGroup = 1 << 8;

constexpr std::size_t kPairsPerVolume = 4;

// The game casts rays with no distance limit; this is far past anything in a level.
constexpr float kRayLength = 10000.0f;

// The broadphase pair's spare word: whether the pair touched at the last detection. A pair the
// broadphase makes anew starts at 0, and dropping a volume from the broadphase drops its pairs,
// so switching a volume on or off needs no bookkeeping of its own.
bool touchedBefore(const btBroadphasePair& pair) {
    return pair.m_internalTmpValue != 0;
}

void setTouched(btBroadphasePair& pair, bool touched) {
    pair.m_internalTmpValue = touched ? 1 : 0;
}

}  // namespace

btDefaultCollisionConstructionInfo TriggerWorld::poolSizes() {
    constexpr int kPooledPairs = 1;
    btDefaultCollisionConstructionInfo sizes;
    sizes.m_defaultMaxPersistentManifoldPoolSize = kPooledPairs;
    sizes.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
    return sizes;
}

TriggerWorld::TriggerWorld() {
    // Walkers move a little every step; bounding boxes stretched ahead of the motion stay valid
    // for several steps, which spares most of the broadphase's tree updates and pair searches.
    broadphase_.setVelocityPrediction(0.5f);
}

TriggerWorld::~TriggerWorld() {
    for (auto& volume : volumes_) {
        if (volume && volume->enabled()) {
            world_.removeCollisionObject(&volume->object());
        }
    }
}

void TriggerWorld::add(BodyId id, BodyOwner owner, VolumeKind kind, Vec3 size) {
    auto volume = std::make_unique<TriggerVolume>(id, owner, kind, size);
    volume->object().setUserIndex(static_cast<int>(shapes_.size()));
    shapes_.emplace_back();
    shapeOwners_.push_back(volume.get());
    volume->describe(shapes_.back());
    insert(*volume);
    changed(id);
    if (volumes_.size() <= id) {
        volumes_.resize(std::size_t{id} + 1);
    }
    volumes_[id] = std::move(volume);
    // A crowd of walkers overlaps its neighbours: a few pairs per volume is room enough that
    // detections never grow their lists while a level runs.
    const std::size_t room = kPairsPerVolume * shapes_.size();
    if (enters_.capacity() < room) {
        enters_.reserve(2 * room);
    }
}

bool TriggerWorld::remove(BodyId id) {
    TriggerVolume* volume = find(id);
    if (volume == nullptr) {
        return false;
    }
    if (volume->enabled()) {
        world_.removeCollisionObject(&volume->object());
    }
    // The last entry takes the removed one's place.
    const auto slot = static_cast<std::size_t>(volume->object().getUserIndex());
    shapes_[slot] = shapes_.back();
    shapeOwners_[slot] = shapeOwners_.back();
    shapeOwners_[slot]->object().setUserIndex(static_cast<int>(slot));
    shapes_.pop_back();
    shapeOwners_.pop_back();
    volumes_[id].reset();
    changed(id);
    return true;
}

void TriggerWorld::setTransform(BodyId id, Vec3 position, Quat rotation, Vec3 scale) {
    TriggerVolume* volume = find(id);
    if (volume == nullptr) {
        return;
    }
    const bool moved = volume->setPose(position, rotation);
    if (volume->setScale(scale) || moved) {
        volume->describe(shapeOf(*volume));
        refreshBounds(*volume);
        changed(id);
    }
}

void TriggerWorld::setEnabled(BodyId id, bool enabled) {
    TriggerVolume* volume = find(id);
    if (volume == nullptr || volume->enabled() == enabled) {
        return;
    }
    volume->setEnabled(enabled);
    changed(id);
    if (enabled) {
        insert(*volume);
    } else {
        world_.removeCollisionObject(&volume->object());
    }
    forget(*volume);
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
    return volume != nullptr && volume->isSphere() ? volume->size().x : 0.0f;
}

void TriggerWorld::setBoxHalfExtents(BodyId id, Vec3 halfExtents) {
    TriggerVolume* volume = find(id);
    if (volume != nullptr && !volume->isSphere()) {
        resize(*volume, halfExtents);
    }
}

const std::vector<TriggerEnter>& TriggerWorld::detectEnters() {
    // Detection reshapes the broadphase's tree, which is the order rays meet volumes in.
    changed(0);
    // The broadphase's pass alone: the setters keep every bounding box current already, and the
    // pairs it finds are decided below without Bullet's narrowphase.
    world_.computeOverlappingPairs();
    enters_.clear();
    btBroadphasePairArray& pairs = broadphase_.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        // Only triggers get broadphase pairs, so every pair is between two of them.
        const VolumeShape& a = shapeOf(*pair.m_pProxy0);
        const VolumeShape& b = shapeOf(*pair.m_pProxy1);
        const bool touching = volumesTouch(a, b);
        const bool before = touchedBefore(pair) && !a.forgotten && !b.forgotten;
        setTouched(pair, touching);
        if (touching && !before) {
            enters_.push_back(a.id < b.id ? TriggerEnter{a.owner, b.owner, a.id, b.id}
                                          : TriggerEnter{b.owner, a.owner, b.id, a.id});
        }
    }
    if (anyForgotten_) {
        for (VolumeShape& shape : shapes_) {
            shape.forgotten = false;
        }
        anyForgotten_ = false;
    }
    // The broadphase keeps its pairs in no useful order; the few new ones go out by body ids.
    std::sort(enters_.begin(), enters_.end(), [](const TriggerEnter& x, const TriggerEnter& y) {
        return x.firstBody != y.firstBody ? x.firstBody < y.firstBody : x.secondBody < y.secondBody;
    });
    return enters_;
}

std::optional<RayHit> TriggerWorld::rayCast(Vec3 origin, Vec3 direction) const {
    return castNearest(origin, direction).hit;
}

KeptRayCast TriggerWorld::keptRayCast(Vec3 origin, Vec3 direction) {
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
    if (!(length > 0.0f)) {
        return kept;
    }
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + direction * (kRayLength / length));
    NearestRayCallback nearest(from, to, kRayGroup, kTriggerGroup | kSolidGroup);
    broadphase_.rayTest(from, to, nearest);
    if (nearest.object() == nullptr) {
        return kept;
    }
    const TriggerVolume* volume = TriggerVolume::of(*nearest.object());
    RayHit hit;
    hit.point = fromBullet(nearest.point());
    hit.normal = fromBullet(nearest.normal());
    hit.owner = volume->owner();
    hit.body = volume->id();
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
        if (kept.hit && id == kept.hit->body) {
            return false;
        }
        TriggerVolume* volume = find(id);
        if (volume == nullptr || !volume->enabled()) {
            continue;  // gone or off: it cannot take a lone nearest hit's place
        }
        // The same exact test the cast gives every volume its bounds let through.
        NearestRayCallback alone(from, to, kRayGroup, kTriggerGroup | kSolidGroup);
        alone.process(volume->object().getBroadphaseHandle());
        if (alone.object() != nullptr &&
            (!kept.hit || NearestRayCallback::nearlyAsNear(alone.distance(), kept.hit->distance))) {
            return false;
        }
    }
    return true;
}

TriggerVolume* TriggerWorld::find(BodyId id) const {
    return id < volumes_.size() ? volumes_[id].get() : nullptr;
}

void TriggerWorld::insert(TriggerVolume& volume) {
    if (volume.isTrigger()) {
        world_.addCollisionObject(&volume.object(), kTriggerGroup, kTriggerGroup | kRayGroup);
    } else {
        world_.addCollisionObject(&volume.object(), kSolidGroup, kRayGroup);
    }
}

void TriggerWorld::resize(TriggerVolume& volume, Vec3 size) {
    if (volume.setSize(size)) {
        volume.describe(shapeOf(volume));
        refreshBounds(volume);
        changed(volume.id());
        forget(volume);
    }
}

VolumeShape& TriggerWorld::shapeOf(const TriggerVolume& volume) {
    return shapes_[static_cast<std::size_t>(
        const_cast<TriggerVolume&>(volume).object().getUserIndex())];
}

const VolumeShape& TriggerWorld::shapeOf(const btBroadphaseProxy& proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    return shapes_[static_cast<std::size_t>(object->getUserIndex())];
}

void TriggerWorld::forget(TriggerVolume& volume) {
    shapeOf(volume).forgotten = true;
    anyForgotten_ = true;
}

void TriggerWorld::refreshBounds(TriggerVolume& volume) {
    // Ray casts between detections go through the broadphase, so its bounds must follow at once.
    if (volume.enabled()) {
        world_.updateSingleAabb(&volume.object());
    }
}

void TriggerWorld::changed(BodyId id) {
    ++revision_;
    if (id == 0) {
        return;
    }
    if (changesSinceKept_ < changedSinceKept_.size()) {
        changedSinceKept_[changesSinceKept_] = id;
    }
    // Counted on past the log's end, so an overflow shows.
    changesSinceKept_ = std::min(changesSinceKept_ + 1, changedSinceKept_.size() + 1);
}

}  // namespace dw
