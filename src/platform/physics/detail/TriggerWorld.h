// Inside the physics world: the trigger volumes and solid boxes.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/TriggerVolume.h"
#include "platform/physics/detail/VolumeShape.h"

namespace dw {

// The trigger volumes and solid boxes in a Bullet collision world: overlap enters and ray casts.
class TriggerWorld {
public:
    TriggerWorld();
    ~TriggerWorld();
    TriggerWorld(const TriggerWorld&) = delete;
    TriggerWorld& operator=(const TriggerWorld&) = delete;

    void add(BodyId id, BodyOwner owner, VolumeKind kind, Vec3 size);
    // False when there is no such volume.
    bool remove(BodyId id);

    void setTransform(BodyId id, Vec3 position, Quat rotation, Vec3 scale);
    void setEnabled(BodyId id, bool enabled);
    bool enabled(BodyId id) const;
    // Changing the size of a volume makes its overlaps count as new.
    void setSphereRadius(BodyId id, float radius);
    float sphereRadius(BodyId id) const;
    void setBoxHalfExtents(BodyId id, Vec3 halfExtents);

    // The list is reused by the next call.
    const std::vector<TriggerEnter>& detectEnters();
    std::optional<RayHit> rayCast(Vec3 origin, Vec3 direction) const;
    KeptRayCast keptRayCast(Vec3 origin, Vec3 direction);
    bool stillFinds(const KeptRayCast& kept) const;

private:
    TriggerVolume* find(BodyId id) const;
    void insert(TriggerVolume& volume);
    void resize(TriggerVolume& volume, Vec3 size);
    void refreshBounds(TriggerVolume& volume);
    VolumeShape& shapeOf(const TriggerVolume& volume);
    const VolumeShape& shapeOf(const btBroadphaseProxy& proxy) const;
    // The next detection takes whatever the volume touches for new.
    void forget(TriggerVolume& volume);
    // Marks a change that may change what a ray finds: of a volume, or (0) of the broadphase.
    void changed(BodyId id);
    KeptRayCast castNearest(Vec3 origin, Vec3 direction) const;

    // Bullet's default pools hold 4096 contact manifolds and as many pair algorithms, 4 MB that
    // are all written when made; overlaps are decided here, so Bullet never makes either.
    static btDefaultCollisionConstructionInfo poolSizes();

    btDefaultCollisionConfiguration configuration_{poolSizes()};
    // Only the broadphase's pair bookkeeping asks for it; it never dispatches a pair.
    btCollisionDispatcher dispatcher_{&configuration_};
    // Its ray walk keeps a scratch stack, so even a const ray cast changes it.
    mutable btDbvtBroadphase broadphase_;
    btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
    // Indexed by id: ids are handed out one after the other, and a pushed pose looks its volume
    // up every time. Removed volumes and rigid bodies leave empty places.
    std::vector<std::unique_ptr<TriggerVolume>> volumes_;
    // One entry per volume, in no order: a volume's object keeps its index (Bullet's user index).
    std::vector<VolumeShape> shapes_;
    std::vector<TriggerVolume*> shapeOwners_;
    bool anyForgotten_ = false;
    std::vector<TriggerEnter> enters_;
    // Counts the changes above.
    std::uint64_t revision_ = 0;
    // The volumes changed since the latest kept cast, while few: past a handful, judging the
    // kept cast volume by volume costs more than casting again (a crowd walking moves dozens).
    std::uint64_t keptAt_ = 0;
    std::array<BodyId, 8> changedSinceKept_{};
    std::size_t changesSinceKept_ = 0;
};

}  // namespace dw
