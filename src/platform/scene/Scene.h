#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace dw {

class Behaviour;
class Camera;
class ComponentLinks;
class VolumeComponent;

// The moments of a frame at which every active behaviour of the scene is called.
enum class BehaviourPass { Start, FixedUpdate, Update };

// Owns every object of the loaded scene. Slots are reused with a new generation, and the
// scene object itself lives as long as the runtime, so old handles always read as dead.
class Scene {
public:
    // The runtime owns the scene and hands its components their links.
    explicit Scene(ComponentLinks& links) : links_(links) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    SceneObject create(const std::string& name, SceneObject parent = {});
    template <class T, class... Args>
    T& add(SceneObject object, Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        addComponent(object, std::move(component));
        return added;
    }
    Component& addComponent(SceneObject object, std::unique_ptr<Component> component);

    // Marks the object and its children; they go at the end of the frame.
    void destroy(SceneObject object);
    bool destroyPending(SceneObject object) const;
    void removeDestroyed();
    // Removes everything at once (scene reload).
    void clear();

    // Runs the creation step of behaviours on objects that are shown and not yet created.
    void createShown(SceneObject root);
    void createAllShown();

    SceneObject find(const std::string& path) const;
    std::vector<SceneObject> findAll(const std::string& path) const;
    SceneObject findByName(const std::string& name) const;
    std::vector<SceneObject> roots() const;
    // Every live object in creation order.
    std::vector<SceneObject> objects() const;
    // The same without a copy: objects made during the walk wait for the next one, and
    // destroyed ones stay until removeDestroyed().
    template <class Visit>
    void forEachObject(Visit visit) const {
        const std::size_t count = order_.size();
        // A scene cleared during the walk ends it.
        for (std::size_t i = 0; i < count && i < order_.size(); ++i) {
            const std::uint32_t index = order_[i];
            if (records_[index]->alive) {
                visit(handle(index));
            }
        }
    }
    std::size_t objectCount() const;

    // Calls `call` for each enabled behaviour of a shown object that takes part in `pass`, in
    // creation order of the objects and attach order on each. Behaviours attached during a
    // pass wait for the next one; no cast or scene walk happens here.
    template <class Call>
    void forEachBehaviour(BehaviourPass pass, Call call);
    // The behaviours of one object in attach order, including any attached during the walk.
    template <class Call>
    void forEachBehaviourOf(SceneObject object, Call call);

    struct CameraOn {
        Camera* camera;
        SceneObject object;
    };
    // Each object's first camera, in the order the objects were made; kept as cameras come
    // and go, so finding the main camera needs no walk over the scene.
    const std::vector<CameraOn>& cameras() const { return cameras_; }

    // What the physics push reads of each volume's object that may have changed (see
    // SceneObject::active, moves and pose; a gone object is hidden and unmoved): inline, as
    // the push asks all three of dozens of objects every frame.
    bool active(SceneObject object) const {
        Record* found = record(object);
        return found && activeInScene(*found);
    }
    std::uint64_t moves(SceneObject object) const {
        const Record* found = record(object);
        return found ? found->moves : 0;
    }
    // The pose with the rotation left unbuilt (identity), for a volume that never reads it.
    SceneObject::Pose placement(SceneObject object) const {
        Record* found = record(object);
        if (!found) {
            return SceneObject::Pose{};
        }
        const Record& world = withPosition(*found);
        return SceneObject::Pose{world.worldPosition, identityRotation(), world.localScale};
    }
    SceneObject::Pose pose(SceneObject object) const {
        Record* found = record(object);
        if (!found) {
            return SceneObject::Pose{};
        }
        const Record& world = withWorld(*found);
        return SceneObject::Pose{world.worldPosition, world.worldRotation, world.localScale};
    }

private:
    friend class SceneObject;

    struct Record {
        // What every move, push and pass reads comes first, so that a walker's frame touches
        // three cache lines of its record instead of five.
        std::uint32_t generation = 1;
        bool alive = false;
        bool activeSelf = true;
        bool activeInScene = true;
        bool activeDirty = true;
        // The world position and rotation are each built from the parent's on first use after
        // this object or one above it moved or was shown or hidden: a clean part of a record
        // always has clean parents. They are built apart because the push of a sphere centred
        // on its object reads only the position; a rotation is never built without the
        // position, so a dirty position means a dirty rotation.
        bool positionDirty = true;
        bool rotationDirty = true;
        // Dirty whenever the position is; may stay dirty after it is clean.
        bool matrixDirty = true;
        bool inverseDirty = true;
        bool rotationInverseDirty = true;
        Vec3 localPosition{0.0f};
        Quat localRotation = identityRotation();
        Vec3 localScale{1.0f};
        // Raised each time a world transform built in whole or in part turns dirty.
        std::uint64_t moves = 0;
        Vec3 worldPosition{0.0f};
        Quat worldRotation = identityRotation();
        SceneObject parent;
        // Told when the object moves or is shown or hidden, so the physics push need not
        // look at volumes that did neither.
        std::vector<VolumeComponent*> volumes;
        std::vector<SceneObject> children;
        // The world rotation's inverse, for children turned to a world rotation: built once
        // per move of this object instead of once per child and call.
        Quat worldRotationInverse = identityRotation();
        Mat4 world{1.0f};
        Mat4 worldInverse{1.0f};
        // When it was made, among every object of the scene's life: orders the behaviours.
        std::uint64_t made = 0;
        bool pendingDestroy = false;
        std::string name;
        std::string tag = "Untagged";
        std::vector<std::unique_ptr<Component>> components;
        std::vector<Behaviour*> behaviours;
    };

    bool holds(const SceneObject& object) const {
        return object.scene_ == this && object.index_ < liveGenerations_.size() &&
               liveGenerations_[object.index_] == object.generation_;
    }
    Record* record(const SceneObject& object) const {
        if (object.scene_ != this || object.index_ >= records_.size()) {
            return nullptr;
        }
        Record* found = records_[object.index_].get();
        return found->alive && found->generation == object.generation_ ? found : nullptr;
    }
    // A behaviour in a pass's list; `order` sorts by the object's making, then attaching.
    struct Listed {
        Behaviour* behaviour;
        std::uint32_t index;
        std::uint32_t generation;
        std::uint64_t made;
        std::size_t slot;
    };
    std::vector<Listed>& listOf(BehaviourPass pass);
    void admitAttached();
    void addCamera(const Record& owner, CameraOn added);
    void sweepPasses();
    static bool takesPart(BehaviourPass pass, const Behaviour& behaviour) {
        switch (pass) {
            case BehaviourPass::Start:
                return !behaviour.started;
            case BehaviourPass::FixedUpdate:
                return behaviour.needsFixedUpdate_;
            case BehaviourPass::Update:
                return behaviour.needsUpdate_;
        }
        return false;
    }

    SceneObject handle(std::uint32_t index) const;
    Record* parentOf(const Record& child) const { return record(child.parent); }
    // The dirty marks: `moved` for a new local transform or parent, `shownChanged` for a new
    // active flag or parent; each marks the record and everything under it, and tells the
    // volumes of each record it turns from clean to dirty.
    void moved(Record& changed) {
        // A wholly dirty record has wholly dirty children already: every walker's turn after
        // its step.
        if (!changed.positionDirty || !changed.rotationDirty) {
            markMoved(changed);
        }
    }
    void markMoved(Record& changed);
    void shownChanged(Record& changed);
    // A new local rotation (normalised already), which is no move when it is the one held (bit
    // for bit, see SceneObject::setLocalPosition). Inline, with the rotation where the caller
    // made it: passed by value, it was spilled in halves and read back whole, which waits.
    void turnLocal(Record& object, const Quat& normalized) {
        if (std::memcmp(&object.localRotation, &normalized, sizeof(Quat)) != 0) {
            object.localRotation = normalized;
            moved(object);
        }
    }
    // Read many times for each time they are rebuilt: the clean case stays inline.
    const Record& withWorld(Record& object) const {
        return object.positionDirty || object.rotationDirty ? rebuildWorld(object) : object;
    }
    const Record& withPosition(Record& object) const {
        return object.positionDirty ? rebuildWorld(object, false) : object;
    }
    // With the whole world transform: a child's is built from its parent's matrix and rotation.
    const Record& withMatrix(Record& object) const {
        return object.positionDirty || object.rotationDirty || object.matrixDirty
                   ? rebuildMatrix(object)
                   : object;
    }
    // Builds what is dirty of the position and, if asked, the rotation.
    const Record& rebuildWorld(Record& object, bool withRotation = true) const;
    const Record& rebuildMatrix(Record& object) const;
    // Every child moved or turned to a world pose asks its parent: the clean case stays inline.
    const Mat4& worldInverseOf(Record& object) const {
        return object.positionDirty || object.rotationDirty || object.matrixDirty ||
                       object.inverseDirty
                   ? rebuildWorldInverse(object)
                   : object.worldInverse;
    }
    const Quat& worldRotationInverseOf(Record& object) const {
        return object.rotationDirty || object.rotationInverseDirty ? rebuildRotationInverse(object)
                                                                   : object.worldRotationInverse;
    }
    const Mat4& rebuildWorldInverse(Record& object) const;
    const Quat& rebuildRotationInverse(Record& object) const;
    // Asked for every behaviour of every pass: the clean case stays inline.
    bool activeInScene(Record& object) const {
        return object.activeDirty ? refreshActive(object) : object.activeInScene;
    }
    bool refreshActive(Record& object) const;
    void markDestroyed(Record& doomed);
    void becomeRoot(std::uint32_t index);
    void leaveRoots(std::uint32_t index);
    void release(std::uint32_t index);
    void forgetReleased();
    void detachFromParent(SceneObject object);
    void collectSubtree(SceneObject root, std::vector<SceneObject>& out) const;
    void findFrom(const std::vector<SceneObject>& level, const std::vector<std::string>& parts,
                  std::size_t depth, std::vector<SceneObject>& out) const;

    ComponentLinks& links_;
    // Records never move, so references to them survive new objects being made.
    std::vector<std::unique_ptr<Record>> records_;
    // Each slot's generation while its object lives, and one past it while the slot is free
    // (no handle carries that yet): a handle's check reads this small array, not the record.
    std::vector<std::uint32_t> liveGenerations_;
    std::vector<std::uint32_t> freeSlots_;
    // Live slots in creation order.
    std::vector<std::uint32_t> order_;
    std::vector<std::uint32_t> doomed_;
    // Slots of the objects with no parent, in creation order.
    std::vector<std::uint32_t> roots_;
    std::vector<SceneObject> shownScratch_;
    std::uint64_t nextMade_ = 1;
    // Behaviours attached since the last pass began, and each pass's list.
    std::vector<Listed> attached_;
    std::vector<Listed> starting_;
    std::vector<Listed> fixedUpdating_;
    std::vector<Listed> updating_;
    bool passesNeedSweep_ = false;
    std::vector<CameraOn> cameras_;
    bool anyPendingDestroy_ = false;
    static inline const std::string kNoName;
};

template <class Call>
void Scene::forEachBehaviour(BehaviourPass pass, Call call) {
    admitAttached();
    std::vector<Listed>& list = listOf(pass);
    const std::size_t count = list.size();
    // A scene cleared during the walk ends it.
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        const Listed& entry = list[i];
        Record& owner = *records_[entry.index];
        if (!entry.behaviour || !owner.alive || owner.generation != entry.generation) {
            continue;
        }
        Behaviour& behaviour = *entry.behaviour;
        if (!activeInScene(owner) || !behaviour.enabled()) {
            continue;
        }
        call(behaviour);
        // The call may have cleared the scene; the list is then empty and the loop ends.
        if (i < list.size() && !takesPart(pass, behaviour)) {
            list[i].behaviour = nullptr;
            passesNeedSweep_ = true;
        }
    }
    if (passesNeedSweep_) {
        sweepPasses();
    }
}

template <class Call>
void Scene::forEachBehaviourOf(SceneObject object, Call call) {
    // Index loop: a call may attach behaviours to the object, or end it.
    for (std::size_t i = 0;; ++i) {
        Record* owner = record(object);
        if (!owner || i >= owner->behaviours.size()) {
            return;
        }
        call(*owner->behaviours[i]);
    }
}

}  // namespace dw
