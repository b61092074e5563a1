// Inside the physics world: the trigger volumes and solid boxes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/TriggerVolume.h"
#include "platform/physics/detail/VolumeShape.h"

namespace dw {

// The trigger volumes and solid boxes: overlap enters and ray casts over one packed array.
// Bullet's shapes still size the volumes (margins and all), but no Bullet world holds them:
// for a few dozen volumes that move every step, keeping Bullet's broadphase tree current cost
// more than everything else detection does.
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
    using Slot = std::uint32_t;
    // Two slots, the lower first.
    using SlotPair = std::pair<Slot, Slot>;

    TriggerVolume* find(BodyId id) const;
    Slot slotOf(const TriggerVolume& volume) const;
    void resize(TriggerVolume& volume, Vec3 size);
    // Copies the volume's pose and shape into its packed entry and bounds.
    void describe(const TriggerVolume& volume);
    void joinSweep(Slot slot);
    void leaveSweep(Slot slot);
    void sortSweep();
    // The next detection takes whatever the volume touches for new.
    void forget(Slot slot);
    bool touchedBefore(SlotPair pair) const;
    void markTouched(SlotPair pair, bool touched);
    // Room in the bit table for every slot there is.
    void growTouchedTable();
    // Marks a change that may change what a ray finds.
    void changed(BodyId id);
    KeptRayCast castNearest(Vec3 origin, Vec3 direction) const;

    // Indexed by id: ids are handed out one after the other, and a pushed pose looks its volume
    // up every time. Removed volumes and rigid bodies leave empty places.
    std::vector<std::unique_ptr<TriggerVolume>> volumes_;
    // By slot: a volume keeps its slot for life (Bullet's user index holds it); a removed
    // volume's slot waits for the next one made.
    std::vector<VolumeShape> shapes_;
    std::vector<VolumeBounds> bounds_;
    std::vector<Slot> freeSlots_;
    // The switched-on triggers by the low x of their bounds. Walkers move little between
    // detections, so re-sorting by insertion costs about one pass, and the pairs come from
    // one sweep along x. The bounds travel with the order, packed without Bullet's fourth
    // lanes, so that the sweep reads one short array front to back.
    struct Swept {
        btScalar minX, maxX, minY, maxY, minZ, maxZ;
        Slot slot;
    };
    static Swept sweptOf(const VolumeBounds& bounds, Slot slot) {
        return Swept{bounds.min.x(),
                     bounds.max.x(),
                     bounds.min.y(),
                     bounds.max.y(),
                     bounds.min.z(),
                     bounds.max.z(),
                     slot};
    }
    std::vector<Swept> sweep_;
    // Whether a pair of slots touched at the last detection: one bit per pair (lower slot's
    // row, higher slot's column), and the list of the set bits, so that the table is cleared
    // pair by pair instead of whole.
    std::vector<std::uint64_t> touchedBits_;
    std::size_t touchedRowWords_ = 0;
    std::vector<SlotPair> touched_;
    std::vector<SlotPair> touching_;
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
