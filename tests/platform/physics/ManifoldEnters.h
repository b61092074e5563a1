// For the tests: trigger enters found the way the engine first found them, through Bullet's
// narrowphase and its contact manifolds, to hold the closed-form detection against.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <map>
#include <memory>
#include <vector>

#include "EnterTracker.h"
#include "platform/physics/detail/TriggerVolume.h"

namespace dw {

class ManifoldEnters {
public:
    ManifoldEnters();
    ~ManifoldEnters();
    ManifoldEnters(const ManifoldEnters&) = delete;
    ManifoldEnters& operator=(const ManifoldEnters&) = delete;

    void add(BodyId id, VolumeKind kind, Vec3 size);
    void remove(BodyId id);
    void setTransform(BodyId id, Vec3 position, Quat rotation, Vec3 scale);
    void setEnabled(BodyId id, bool enabled);
    void resize(BodyId id, Vec3 size);
    // The pairs that began to overlap, sorted, the lower id first.
    std::vector<EnterTracker::Pair> detectEnters();

private:
    btDefaultCollisionConfiguration configuration_;
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
    std::map<BodyId, std::unique_ptr<TriggerVolume>> volumes_;
    EnterTracker tracker_;
};

}  // namespace dw
