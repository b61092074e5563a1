/*
 * Keeps trigger volumes and solid boxes in a Bullet collision world and answers two questions
 * about them: which triggers began to overlap, and what a ray hits first. `volumes_` owns each
 * volume by id, while `world_` holds plain pointers to the enabled ones, so a volume must leave
 * `world_` before it is freed. A detection runs Bullet, feeds the touching pairs to `tracker_` and
 * turns the pairs it gives back into enters. Changes to a volume's size or enabled state also make
 * `tracker_` forget it, and moves refresh its bounds so that rays see them at once.
 */
#include "platform/physics/TriggerWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/BulletConvert.h"

namespace dw {

namespace {

// Solid boxes only meet rays, so the broadphase never pairs them with anything.
constexpr int kTriggerGroup = 1 << 6;
// Bullet lets two objects meet only when each one's group is in the other's mask. A trigger (group
// 64) and a solid box (mask 256) share no bit, so they never pair, while a ray (group 256, mask 64
// + 128) meets both.
constexpr int kSolidGroup = 1 << 7;
constexpr int kRayGroup = 1 << 8;

// The game casts rays with no distance limit; this is far past anything in a level.
constexpr float kRayLength = 10000.0f;

// A manifold can exist for a pair whose bounds overlap though the shapes do not, so its presence
// alone proves nothing. One point at distance zero or below is enough, which means that shapes
// just touching count.
bool touching(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        // Bullet also keeps points that are merely close; only these are inside each other.
        if (manifold.getContactPoint(i).getDistance() <= 0.0f) {
            return true;
        }
    }
    return false;
}

}  // namespace

TriggerWorld::TriggerWorld() = default;

// Disabled volumes were taken out of `world_` when they were switched off, so only enabled ones
// are removed here.
TriggerWorld::~TriggerWorld() {
    for (auto& [id, volume] : volumes_) {
        if (volume->enabled()) {
            world_.removeCollisionObject(&volume->object());
        }
    }
}

// The id must be new: `emplace` would keep the old entry and free this volume while `world_` still
// points to it. Holding volumes by `unique_ptr` keeps their addresses fixed when the map grows,
// which those pointers rely on.
void TriggerWorld::add(BodyId id, BodyOwner owner, VolumeKind kind, Vec3 size) {
    auto volume = std::make_unique<TriggerVolume>(id, owner, kind, size);
    insert(*volume);
    volumes_.emplace(id, std::move(volume));
}

bool TriggerWorld::remove(BodyId id) {
    auto found = volumes_.find(id);
    if (found == volumes_.end()) {
        return false;
    }
    if (found->second->enabled()) {
        world_.removeCollisionObject(&found->second->object());
    }
    volumes_.erase(found);
    tracker_.forget(id);
    return true;
}

// A disabled volume takes its new pose and scale too, so it is in the right place when it is
// switched on again.
void TriggerWorld::setTransform(BodyId id, Vec3 position, Quat rotation, Vec3 scale) {
    TriggerVolume* volume = find(id);
    if (volume == nullptr) {
        return;
    }
    volume->setPose(position, rotation);
    volume->setScale(scale);
    refreshBounds(*volume);
}

void TriggerWorld::setEnabled(BodyId id, bool enabled) {
    TriggerVolume* volume = find(id);
    // Leaving early when nothing changes keeps a volume from being inserted twice, and keeps
    // `tracker_` from forgetting overlaps that would then count as new.
    if (volume == nullptr || volume->enabled() == enabled) {
        return;
    }
    volume->setEnabled(enabled);
    if (enabled) {
        insert(*volume);
    } else {
        world_.removeCollisionObject(&volume->object());
    }
    tracker_.forget(id);
}

bool TriggerWorld::enabled(BodyId id) const {
    const TriggerVolume* volume = find(id);
    return volume != nullptr && volume->enabled();
}

void TriggerWorld::setSize(BodyId id, VolumeKind kind, Vec3 size) {
    TriggerVolume* volume = find(id);
    const bool sphereWanted = kind == VolumeKind::Sphere;
    // Only sphere against non-sphere is compared, so a solid box accepts a size given as
    // `VolumeKind::Box`, but a sphere does not.
    if (volume == nullptr || (volume->kind() == VolumeKind::Sphere) != sphereWanted) {
        return;
    }
    if (volume->setSize(size)) {
        refreshBounds(*volume);
        tracker_.forget(id);
    }
}

Vec3 TriggerWorld::size(BodyId id) const {
    const TriggerVolume* volume = find(id);
    return volume != nullptr ? volume->size() : Vec3{0.0f};
}

std::vector<TriggerEnter> TriggerWorld::detectEnters() {
    // Contact points persist between detections; a volume resized in place would keep its old
    // points, so every detection starts from empty manifolds.
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
        dispatcher_.getManifoldByIndexInternal(i)->clearManifold();
    }
    world_.performDiscreteCollisionDetection();
    collectOverlaps();

    std::vector<TriggerEnter> enters;
    for (const auto& [first, second] : tracker_.finishDetection()) {
        // `find` is not checked for null here: the ids must belong to volumes still in `volumes_`,
        // which is why `remove` also makes the tracker forget the id.
        enters.push_back(TriggerEnter{find(first)->owner(), find(second)->owner(), first, second});
    }
    return enters;
}

std::optional<RayHit> TriggerWorld::rayCast(Vec3 origin, Vec3 direction) const {
    const float length = glm::length(direction);
    // Written as a negated comparison so that a NaN length is turned away along with a zero one.
    if (!(length > 0.0f)) {
        return std::nullopt;
    }
    const btVector3 from = toBullet(origin);
    // Dividing by the length lets callers pass a direction of any size: (0, 0, 2) is scaled by
    // 5000 and ends 10000 units away.
    const btVector3 to = toBullet(origin + direction * (kRayLength / length));
    btCollisionWorld::ClosestRayResultCallback closest(from, to);
    // Bullet's default ray group is in no volume's mask, so without this the ray would hit
    // nothing.
    closest.m_collisionFilterGroup = kRayGroup;
    closest.m_collisionFilterMask = kTriggerGroup | kSolidGroup;
    closest.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world_.rayTest(from, to, closest);
    if (!closest.hasHit()) {
        return std::nullopt;
    }
    const TriggerVolume* volume = TriggerVolume::of(*closest.m_collisionObject);
    RayHit hit;
    hit.point = fromBullet(closest.m_hitPointWorld);
    hit.normal = glm::normalize(fromBullet(closest.m_hitNormalWorld));
    hit.owner = volume->owner();
    hit.body = volume->id();
    // The fraction runs from 0 to 1 over the whole ray, so 0.0025 means a distance of 25.
    hit.distance = closest.m_closestHitFraction * kRayLength;
    return hit;
}

TriggerVolume* TriggerWorld::find(BodyId id) const {
    auto found = volumes_.find(id);
    return found != volumes_.end() ? found->second.get() : nullptr;
}

void TriggerWorld::insert(TriggerVolume& volume) {
    if (volume.isTrigger()) {
        world_.addCollisionObject(&volume.object(), kTriggerGroup, kTriggerGroup | kRayGroup);
    } else {
        world_.addCollisionObject(&volume.object(), kSolidGroup, kRayGroup);
    }
}

// A disabled volume has no entry in the broadphase to update; `insert` makes one with fresh bounds
// when it is enabled again.
void TriggerWorld::refreshBounds(TriggerVolume& volume) {
    // Ray casts between detections go through the broadphase, so its bounds must follow at once.
    if (volume.enabled()) {
        world_.updateSingleAabb(&volume.object());
    }
}

// Must run after Bullet's detection and before `finishDetection`, since it opens the tracker's
// round and reports each touching pair to it.
void TriggerWorld::collectOverlaps() {
    tracker_.beginDetection();
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher_.getManifoldByIndexInternal(i);
        // Only triggers get broadphase pairs, so every manifold is between two of them.
        if (touching(manifold)) {
            tracker_.addOverlap(TriggerVolume::of(*manifold.getBody0())->id(),
                                TriggerVolume::of(*manifold.getBody1())->id());
        }
    }
}

}  // namespace dw
