/*
 * Resolves object handles into data the scene holds. A handle carries only a scene pointer, an
 * index and a generation, so the methods look the record up again on each call, and a handle that
 * finds none reads as a neutral value and ignores writes. Setters change the record first and then
 * tell the scene, through moved, turnLocal or shownChanged, so that what it derives from the
 * record can follow. World setters convert into the parent's space and store only local values,
 * which makes the local transform the one source of truth.
 */
#include "platform/scene/SceneObject.h"

#include "platform/math/Assert.h"
#include "platform/scene/Scene.h"
#include "platform/scene/WorldMath.h"

namespace dw {

namespace {

// True when `object` is `ancestor` or lies somewhere below it.
bool isSelfOrBelow(SceneObject object, SceneObject ancestor) {
    // An empty or dead handle ends the walk before its first step, so detaching with an empty
    // parent never counts as a ring.
    for (; object.alive(); object = object.parent()) {
        if (object == ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool SceneObject::alive() const {
    return scene_ && scene_->holds(*this);
}

// Undoes key(): the high 32 bits are the index and the low 32 the generation, so
// 0x0000000300000002 means index 3, generation 2. The alive check turns the key of an object that
// is gone into an empty handle.
SceneObject SceneObject::fromKey(Scene& scene, std::uint64_t key) {
    const SceneObject object{&scene, static_cast<std::uint32_t>(key >> 32),
                             static_cast<std::uint32_t>(key & 0xffffffffu)};
    return object.alive() ? object : SceneObject{};
}

// The reference points into the record itself, or to the shared kNoName when there is none, so
// copy the string if it must outlast the object.
const std::string& SceneObject::name() const {
    const auto* found = scene_ ? scene_->record(*this) : nullptr;
    return found ? found->name : Scene::kNoName;
}

void SceneObject::setName(const std::string& name) {
    if (auto* found = scene_ ? scene_->record(*this) : nullptr) {
        found->name = name;
    }
}

const std::string& SceneObject::tag() const {
    const auto* found = scene_ ? scene_->record(*this) : nullptr;
    return found ? found->tag : Scene::kNoName;
}

void SceneObject::setTag(const std::string& tag) {
    if (auto* found = scene_ ? scene_->record(*this) : nullptr) {
        found->tag = tag;
    }
}

bool SceneObject::activeSelf() const {
    const auto* found = scene_ ? scene_->record(*this) : nullptr;
    return found && found->activeSelf;
}

bool SceneObject::active() const {
    return scene_ && scene_->active(*this);
}

void SceneObject::setActive(bool active) {
    auto* found = scene_ ? scene_->record(*this) : nullptr;
    // Setting the state it already has stops here, so repeated calls neither notify the scene nor
    // reach createShown again.
    if (!found || found->activeSelf == active) {
        return;
    }
    found->activeSelf = active;
    scene_->shownChanged(*found);
    // The flag is stored first because active() has to see the new state. Showing a child under a
    // hidden parent therefore stores the flag but does not reach createShown. The parameter hides
    // the method of the same name, hence this->.
    if (active && this->active()) {
        scene_->createShown(*this);
    }
}

Vec3 SceneObject::localPosition() const {
    const auto* found = scene_ ? scene_->record(*this) : nullptr;
    return found ? found->localPosition : Vec3{0.0f};
}

// Setting what is already there is no move: walkers and feet often stand still, and a move
// dirties the whole subtree below, which the next read then rebuilds to the same values.
void SceneObject::setLocalPosition(Vec3 position) {
    auto* found = scene_ ? scene_->record(*this) : nullptr;
    if (found && !sameBits(found->localPosition, position)) {
        found->localPosition = position;
        scene_->moved(*found);
    }
}

Quat SceneObject::localRotation() const {
    const auto* found = scene_ ? scene_->record(*this) : nullptr;
    return found ? found->localRotation : identityRotation();
}

void SceneObject::setLocalRotation(Quat rotation) {
    auto* found = scene_ ? scene_->record(*this) : nullptr;
    if (!found) {
        return;
    }
    // Normalized because callers may pass a product of many turns whose length has drifted from 1;
    // a rotation of length 2 is stored as the same turn with length 1.
    scene_->turnLocal(*found, glm::normalize(rotation));
}

Vec3 SceneObject::localScale() const {
    const auto* found = scene_ ? scene_->record(*this) : nullptr;
    return found ? found->localScale : Vec3{1.0f};
}

void SceneObject::setLocalScale(Vec3 scale) {
    auto* found = scene_ ? scene_->record(*this) : nullptr;
    if (found && !sameBits(found->localScale, scale)) {
        found->localScale = scale;
        scene_->moved(*found);
    }
}

Mat4 SceneObject::worldMatrix() const {
    auto* found = scene_ ? scene_->record(*this) : nullptr;
    // Asked through withMatrix, not read straight from the record, because a move only marks the
    // world values below it as stale and they are rebuilt on the next read.
    return found ? scene_->withMatrix(*found).world : Mat4{1.0f};
}

std::uint64_t SceneObject::moves() const {
    return scene_ ? scene_->moves(*this) : 0;
}

Vec3 SceneObject::position() const {
    auto* found = scene_ ? scene_->record(*this) : nullptr;
    return found ? scene_->withPosition(*found).worldPosition : Vec3{0.0f};
}

void SceneObject::setPosition(Vec3 position) {
    auto* found = scene_ ? scene_->record(*this) : nullptr;
    if (!found) {
        return;
    }
    // A root has no parent space, so its world position is its local one. Under an unturned,
    // unscaled parent at (10, 0, 0), the world position (12, 0, 0) is stored as (2, 0, 0).
    Scene::Record* up = scene_->parentOf(*found);
    const Vec3 local =
        up ? world_math::transformPoint(scene_->worldInverseOf(*up), position) : position;
    if (!sameBits(found->localPosition, local)) {
        found->localPosition = local;
        scene_->moved(*found);
    }
}

SceneObject::Pose SceneObject::pose() const {
    return scene_ ? scene_->pose(*this) : Pose{};
}

Quat SceneObject::rotation() const {
    auto* found = scene_ ? scene_->record(*this) : nullptr;
    return found ? scene_->withWorld(*found).worldRotation : identityRotation();
}

void SceneObject::setRotation(Quat rotation) {
    auto* found = scene_ ? scene_->record(*this) : nullptr;
    if (!found) {
        return;
    }
    Scene::Record* up = scene_->parentOf(*found);
    // Taking the parent's rotation off from the left leaves the local part, since world rotation
    // is parent times local.
    const Quat local =
        up ? world_math::multiply(scene_->worldRotationInverseOf(*up), rotation) : rotation;
    scene_->turnLocal(*found, glm::normalize(local));
}

SceneObject SceneObject::parent() const {
    const auto* found = scene_ ? scene_->record(*this) : nullptr;
    return found ? found->parent : SceneObject{};
}

void SceneObject::setParent(SceneObject newParent) {
    // A ring of parents would never end a walk up the tree (paths, world transforms).
    const bool ring = isSelfOrBelow(newParent, *this);
    DW_ASSERT(!ring, "setParent to the object itself or one below it");
    if (!alive() || ring) {
        return;
    }
    // Read before the object is detached, while its world transform still comes from the old
    // parent.
    const Vec3 keptPosition = position();
    const Quat keptRotation = rotation();
    scene_->detachFromParent(*this);
    // A handle is only meaningful within its own scene, so a parent from another scene is treated
    // like an empty one and the object just ends up detached.
    if (newParent.alive() && newParent.scene_ == scene_) {
        Scene::Record* child = scene_->record(*this);
        scene_->leaveRoots(index_);
        // Both directions of the link are set together: the child names its parent and the parent
        // lists the child. Only then are moved and shownChanged told, as both depend on the new
        // chain of parents.
        child->parent = newParent;
        scene_->record(newParent)->children.push_back(*this);
        scene_->moved(*child);
        scene_->shownChanged(*child);
    }
    // Now that the new parent is in place, these turn the kept world values into local ones under
    // it. The local scale is left as it was.
    setPosition(keptPosition);
    setRotation(keptRotation);
}

std::vector<SceneObject> SceneObject::children() const {
    const auto* found = scene_ ? scene_->record(*this) : nullptr;
    // A copy, so a caller can reparent or detach children while looping over the result.
    return found ? found->children : std::vector<SceneObject>{};
}

std::string SceneObject::path() const {
    const SceneObject up = parent();
    // Recurses up to the root, which ends only because setParent refuses rings. A root gives just
    // its name.
    return up.alive() ? up.path() + "/" + name() : name();
}

std::vector<Component*> SceneObject::components() const {
    std::vector<Component*> result;
    if (const auto* found = scene_ ? scene_->record(*this) : nullptr) {
        result.reserve(found->components.size());
        for (const auto& component : found->components) {
            // The record keeps ownership; these pointers last no longer than the components
            // themselves.
            result.push_back(component.get());
        }
    }
    return result;
}

std::size_t SceneObject::componentCount() const {
    const auto* found = scene_ ? scene_->record(*this) : nullptr;
    return found ? found->components.size() : 0;
}

Component* SceneObject::componentAt(std::size_t i) const {
    const auto* found = scene_ ? scene_->record(*this) : nullptr;
    return found && i < found->components.size() ? found->components[i].get() : nullptr;
}

}  // namespace dw
