/*
 * Finds trigger enters with a Bullet collision world of its own. Volumes are added, posed, resized
 * and switched on or off; detectEnters then rebuilds the contacts and hands the touching pairs to
 * the tracker, which picks out the new ones. volumes_ owns the volumes while the world holds plain
 * pointers to their objects, so an object leaves the world before its volume is destroyed. Only
 * enabled volumes are in the world.
 */
#include "ManifoldEnters.h"

namespace dw {

namespace {

// Serves as both group and mask, so the volumes are tested against one another.
constexpr int kTriggerGroup = 1 << 6;

bool touching(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        // Bullet also keeps contact points with a small gap between the shapes, so a contact
        // counts only from distance 0 down.
        if (manifold.getContactPoint(i).getDistance() <= 0.0f) {
            return true;
        }
    }
    return false;
}

}  // namespace

ManifoldEnters::ManifoldEnters() {
    broadphase_.setVelocityPrediction(0.5f);
    // Lets the same algorithm take the box as first body and the sphere as second.
    boxSphere_.m_swapped = true;
    dispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                            &sphereBox_);
    dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                            &boxSphere_);
}

ManifoldEnters::~ManifoldEnters() {
    // volumes_ is declared after world_ and so destroyed before it; without this loop the world
    // would be left with dangling pointers.
    for (auto& [id, volume] : volumes_) {
        if (volume->enabled()) {
            world_.removeCollisionObject(&volume->object());
        }
    }
}

void ManifoldEnters::add(BodyId id, VolumeKind kind, Vec3 size) {
    auto volume = std::make_unique<TriggerVolume>(id, 0, kind, size);
    world_.addCollisionObject(&volume->object(), kTriggerGroup, kTriggerGroup);
    volumes_.emplace(id, std::move(volume));
}

void ManifoldEnters::remove(BodyId id) {
    TriggerVolume& volume = *volumes_.at(id);
    if (volume.enabled()) {
        world_.removeCollisionObject(&volume.object());
    }
    volumes_.erase(id);
    tracker_.forget(id);
}

void ManifoldEnters::setTransform(BodyId id, Vec3 position, Quat rotation, Vec3 scale) {
    TriggerVolume& volume = *volumes_.at(id);
    const bool moved = volume.setPose(position, rotation);
    // setScale stands first so that || cannot skip it when the pose has changed too.
    if ((volume.setScale(scale) || moved) && volume.enabled()) {
        world_.updateSingleAabb(&volume.object());
    }
}

void ManifoldEnters::setEnabled(BodyId id, bool enabled) {
    TriggerVolume& volume = *volumes_.at(id);
    if (volume.enabled() == enabled) {
        return;
    }
    volume.setEnabled(enabled);
    if (enabled) {
        world_.addCollisionObject(&volume.object(), kTriggerGroup, kTriggerGroup);
    } else {
        world_.removeCollisionObject(&volume.object());
    }
    tracker_.forget(id);
}

void ManifoldEnters::resize(BodyId id, Vec3 size) {
    TriggerVolume& volume = *volumes_.at(id);
    if (volume.setSize(size)) {
        if (volume.enabled()) {
            world_.updateSingleAabb(&volume.object());
        }
        // Only a real change of size gets here, so setting the same size again does not renew an
        // overlap.
        tracker_.forget(id);
    }
}

std::vector<EnterTracker::Pair> ManifoldEnters::detectEnters() {
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
        // Manifolds outlive a detection while their pair lasts; emptying them keeps old contacts
        // from counting as present ones.
        dispatcher_.getManifoldByIndexInternal(i)->clearManifold();
    }
    // Finds the pairs whose bounding boxes overlap; the dispatch below tests the actual shapes of
    // just those.
    world_.computeOverlappingPairs();
    dispatcher_.dispatchAllCollisionPairs(broadphase_.getOverlappingPairCache(),
                                          world_.getDispatchInfo(), &dispatcher_);
    tracker_.beginDetection();
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher_.getManifoldByIndexInternal(i);
        if (touching(manifold)) {
            tracker_.addOverlap(TriggerVolume::of(*manifold.getBody0())->id(),
                                TriggerVolume::of(*manifold.getBody1())->id());
        }
    }
    // Copied into the return value, so the result outlives the tracker's buffer, which the next
    // detection refills.
    return tracker_.finishDetection();
}

}  // namespace dw
