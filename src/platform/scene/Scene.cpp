/*
 * Keeps scene objects in reusable slots and hands them out as handles of slot and generation, so a
 * handle to a removed object stops matching. Moving, showing or re-parenting only marks a subtree
 * dirty; poses, matrices and shown state are rebuilt when next read, from the parents down.
 * Destroying takes two steps: objects are marked first, then removeDestroyed() unhooks them all,
 * frees their slots and prunes the lists that name them. New behaviours wait in one list until the
 * next pass sorts them into the lists of the passes they take part in.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/Assert.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Camera.h"
#include "platform/scene/VolumeComponent.h"
#include "platform/scene/WorldMath.h"

namespace dw {

// Clearing here, while every member still exists, lets component destructors still look up their
// object.
Scene::~Scene() {
    clear();
}

// Call it for live slots only: a freed slot already carries the generation of its next object, so
// a handle made then would come to match that object.
SceneObject Scene::handle(std::uint32_t index) const {
    return SceneObject{const_cast<Scene*>(this), index, records_[index]->generation};
}

SceneObject Scene::create(const std::string& name, SceneObject parent) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.push_back(std::make_unique<Record>());
        liveGenerations_.push_back(0);
        // Room for every slot to be freed at once, so destroying never allocates.
        if (freeSlots_.capacity() < records_.size()) {
            // Doubling keeps this rare: the first slot reserves room for 2, the third for 6, the
            // seventh for 14. One check serves both lists, as each needs at most one entry per
            // slot.
            freeSlots_.reserve(2 * records_.size());
            doomed_.reserve(2 * records_.size());
        }
    }
    Record& created = *records_[index];
    const std::uint32_t generation = created.generation;
    // Wipes what the slot's last object left, such as its transform and tag. The generation is
    // carried across, or it would fall back to 1 and old handles could match again.
    created = Record{};
    created.generation = generation;
    created.alive = true;
    liveGenerations_[index] = generation;
    created.made = nextMade_++;
    created.name = name;
    order_.push_back(index);
    SceneObject object = handle(index);
    // A parent that is empty or gone makes the object a root. Its made number is the highest so
    // far, so the end of roots_ is its sorted place.
    if (record(parent)) {
        created.parent = parent;
        record(parent)->children.push_back(object);
    } else {
        roots_.push_back(index);
    }
    return object;
}

Component& Scene::addComponent(SceneObject object, std::unique_ptr<Component> component) {
    Record* owner = record(object);
    // The component would go with this call and the reference given back would dangle.
    DW_ASSERT(owner != nullptr, "addComponent to an object that is gone");
    // The component is in none of the object's lists yet, so a walk over its behaviours during
    // attach() does not meet it.
    component->attach(object, &links_);
    Component& added = *component;
    if (owner) {
        // The one cast: from here on each pass has its own list of behaviours.
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            owner->behaviours.push_back(behaviour);
            // The component count before the push is the index this component is about to get: a
            // third component has slot 2. It orders behaviours of the same object.
            attached_.push_back(Listed{behaviour, object.index_, object.generation_, owner->made,
                                       owner->components.size()});
        }
        if (auto* camera = dynamic_cast<Camera*>(component.get())) {
            addCamera(*owner, CameraOn{camera, object});
        }
        if (auto* volume = dynamic_cast<VolumeComponent*>(component.get())) {
            owner->volumes.push_back(volume);
        }
        owner->components.push_back(std::move(component));
    }
    return added;
}

// Keeps cameras_ sorted by when the objects were made. With cameras on objects made 2nd and 7th,
// one for the 5th goes between them, and a second one for the 7th is dropped.
void Scene::addCamera(const Record& owner, CameraOn added) {
    const auto at = std::find_if(cameras_.begin(), cameras_.end(), [&](const CameraOn& listed) {
        const Record* other = record(listed.object);
        return other && other->made >= owner.made;
    });
    // An object's later cameras are never the one it is found by.
    if (at != cameras_.end() && at->object == added.object) {
        return;
    }
    cameras_.insert(at, added);
}

std::vector<Scene::Listed>& Scene::listOf(BehaviourPass pass) {
    switch (pass) {
        case BehaviourPass::Start:
            return starting_;
        case BehaviourPass::FixedUpdate:
            return fixedUpdating_;
        case BehaviourPass::Update:
            break;
    }
    return updating_;
}

void Scene::admitAttached() {
    if (attached_.empty()) {
        return;
    }
    auto before = [](const Listed& a, const Listed& b) {
        return a.made != b.made ? a.made < b.made : a.slot < b.slot;
    };
    // Sorting the batch first lets most entries go on the end of their lists, since the ones
    // before them are already in.
    std::stable_sort(attached_.begin(), attached_.end(), before);
    for (const Listed& entry : attached_) {
        const Record& owner = *records_[entry.index];
        // The object may have been removed since the attach, and its slot may even hold another
        // one; the generation tells them apart.
        if (!owner.alive || owner.generation != entry.generation) {
            continue;
        }
        for (BehaviourPass pass :
             {BehaviourPass::Start, BehaviourPass::FixedUpdate, BehaviourPass::Update}) {
            // Asked once, on admission: the entry leaves attached_ afterwards, so a behaviour that
            // does not take part now is not picked up for that pass later.
            if (!takesPart(pass, *entry.behaviour)) {
                continue;
            }
            std::vector<Listed>& list = listOf(pass);
            // New objects come last, so this is nearly always the end of the list.
            if (list.empty() || before(list.back(), entry)) {
                list.push_back(entry);
            } else {
                // Reached when a behaviour is added to an older object. Entries a pass has set to
                // null keep their made and slot values, so the search still runs over a sorted
                // list.
                list.insert(std::upper_bound(list.begin(), list.end(), entry, before), entry);
            }
        }
    }
    attached_.clear();
}

// Passes only set finished entries to null and leave the erasing to this step after their loop,
// because erasing during it would shift the entries still to be visited.
void Scene::sweepPasses() {
    passesNeedSweep_ = false;
    auto gone = [this](const Listed& entry) {
        const Record& owner = *records_[entry.index];
        return !entry.behaviour || !owner.alive || owner.generation != entry.generation;
    };
    for (std::vector<Listed>* list : {&starting_, &fixedUpdating_, &updating_, &attached_}) {
        std::erase_if(*list, gone);
    }
    std::erase_if(cameras_, [this](const CameraOn& listed) { return !record(listed.object); });
}

void Scene::markMoved(Record& changed) {
    changed.positionDirty = true;
    changed.rotationDirty = true;
    changed.matrixDirty = true;
    changed.inverseDirty = true;
    changed.rotationInverseDirty = true;
    // Counts changes from built to dirty, not calls: two moves with no read between them raise it
    // once, because moved() stops at a wholly dirty record.
    ++changed.moves;
    // A clean record had its volumes pushed since it last moved; a dirty one's are waiting.
    for (VolumeComponent* volume : changed.volumes) {
        volume->changed();
    }
    for (const SceneObject& child : changed.children) {
        if (Record* below = record(child)) {
            moved(*below);
        }
    }
}

void Scene::shownChanged(Record& changed) {
    // Everything below a dirty record is dirty too, or is hidden by a flag of its own or of an
    // object between, so its answer cannot change.
    if (changed.activeDirty) {
        return;
    }
    changed.activeDirty = true;
    for (VolumeComponent* volume : changed.volumes) {
        volume->changed();
    }
    for (const SceneObject& child : changed.children) {
        if (Record* below = record(child)) {
            shownChanged(*below);
        }
    }
}

// The same arithmetic as walking the parent chain on every call, done once per change. The
// position and rotation come first; the matrix only when it is asked for (most objects are
// leaves whose matrix only the view reads).
const Scene::Record& Scene::rebuildWorld(Record& object, bool withRotation) const {
    const bool position = object.positionDirty;
    const bool rotation = withRotation && object.rotationDirty;
    if (Record* up = parentOf(object)) {
        // The parent is made wholly clean first, and through it the whole chain above. This keeps
        // the rule that a clean part of a record has clean parents, which lets moved() stop early.
        const Record& parent = withMatrix(*up);
        if (position) {
            object.worldPosition = world_math::transformPoint(parent.world, object.localPosition);
        }
        // Normalizing at each level stops rounding errors from growing down a deep chain.
        if (rotation) {
            object.worldRotation =
                glm::normalize(world_math::multiply(parent.worldRotation, object.localRotation));
        }
    } else {
        if (position) {
            object.worldPosition = object.localPosition;
        }
        if (rotation) {
            object.worldRotation = object.localRotation;
        }
    }
    object.positionDirty = false;
    // Stays set when only the position was asked for, so that withWorld() still builds the
    // rotation later.
    object.rotationDirty = object.rotationDirty && !rotation;
    return object;
}

const Scene::Record& Scene::rebuildMatrix(Record& object) const {
    withWorld(object);
    if (!object.matrixDirty) {
        return object;
    }
    // Applied right to left: scale, turn, then shift. With scale 2, a quarter turn about z and
    // position (5,0,0), the point (1,0,0) becomes (2,0,0), then (0,2,0), then (5,2,0).
    const Mat4 local = glm::translate(Mat4{1.0f}, object.localPosition) *
                       glm::mat4_cast(object.localRotation) *
                       glm::scale(Mat4{1.0f}, object.localScale);
    Record* up = parentOf(object);
    // A child at local (1,0,0) under an unturned parent at (10,0,0) with scale 2 ends up at
    // (12,0,0).
    object.world = up ? withMatrix(*up).world * local : local;
    object.matrixDirty = false;
    object.inverseDirty = true;
    return object;
}

// The reference points into the record, so its value changes with a later rebuild.
const Mat4& Scene::rebuildWorldInverse(Record& object) const {
    withMatrix(object);
    if (object.inverseDirty) {
        object.worldInverse = glm::inverse(object.world);
        object.inverseDirty = false;
    }
    return object.worldInverse;
}

const Quat& Scene::rebuildRotationInverse(Record& object) const {
    withWorld(object);
    // A separate flag, because other reads rebuild the rotation without touching its inverse.
    if (object.rotationInverseDirty) {
        const Quat& turn = object.worldRotation;
        // Most parents are not turned at all. Their inverse is their conjugate to the last bit
        // (the squared length is exactly 1), which spares the four divisions.
        const bool unturned = turn.w == 1.0f && turn.x == 0.0f && turn.y == 0.0f && turn.z == 0.0f;
        object.worldRotationInverse = unturned ? glm::conjugate(turn) : glm::inverse(turn);
        object.rotationInverseDirty = false;
    }
    return object.worldRotationInverse;
}

bool Scene::refreshActive(Record& object) const {
    Record* up = parentOf(object);
    // An object switched off itself is hidden whatever its parents are, so they are not asked and
    // may stay dirty above this clean record.
    object.activeInScene = object.activeSelf && (!up || activeInScene(*up));
    object.activeDirty = false;
    return object.activeInScene;
}

// Appends to what the list already holds, each parent before its children. A root that is gone
// adds nothing.
void Scene::collectSubtree(SceneObject root, std::vector<SceneObject>& out) const {
    const Record* found = record(root);
    if (!found) {
        return;
    }
    out.push_back(root);
    for (const SceneObject& child : found->children) {
        collectSubtree(child, out);
    }
}

// The object stays alive and usable until removeDestroyed(); marking it again changes nothing.
void Scene::destroy(SceneObject object) {
    if (Record* doomed = record(object)) {
        markDestroyed(*doomed);
        anyPendingDestroy_ = true;
    }
}

// removeDestroyed() goes by each slot's own flag and does not walk children, so the whole subtree
// has to be marked here.
void Scene::markDestroyed(Record& doomed) {
    doomed.pendingDestroy = true;
    for (const SceneObject& child : doomed.children) {
        if (Record* below = record(child)) {
            markDestroyed(*below);
        }
    }
}

// False for an object already gone as well, so it does not mean the object is alive.
bool Scene::destroyPending(SceneObject object) const {
    const Record* found = record(object);
    return found && found->pendingDestroy;
}

void Scene::release(std::uint32_t index) {
    Record& gone = *records_[index];
    // Components go first, while the object still reads as alive to their destructors.
    gone.volumes.clear();
    // The volume list is emptied first, so a destructor that moves or hides the object cannot
    // reach a volume that is being destroyed.
    gone.components.clear();
    gone.behaviours.clear();
    // Objects from removeDestroyed() were all made roots just before, so they leave roots_ here.
    // In clear() a child may still have its parent, and then has no entry there.
    if (!record(gone.parent)) {
        leaveRoots(index);
    }
    passesNeedSweep_ = true;
    gone.alive = false;
    gone.children.clear();
    gone.name.clear();
    // For a first object of generation 1, the record goes to 2 and the live entry to 3. Old
    // handles carry 1 and match neither; the next object in the slot takes 2, and create() sets
    // the live entry to 2 again.
    ++gone.generation;
    liveGenerations_[index] = gone.generation + 1;
    freeSlots_.push_back(index);
}

void Scene::detachFromParent(SceneObject object) {
    Record* child = record(object);
    Record* parent = child ? record(child->parent) : nullptr;
    if (parent) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
    }
    if (child) {
        // Only an object that had a parent joins the roots; one that is a root already would be
        // listed twice.
        if (parent) {
            becomeRoot(object.index_);
        }
        child->parent = SceneObject{};
        // The local transform is kept, so losing the parent changes both the world pose and
        // possibly the shown state.
        moved(*child);
        shownChanged(*child);
    }
}

// Inserts by made number rather than at the end, as the object may be older than roots already
// listed.
void Scene::becomeRoot(std::uint32_t index) {
    const std::uint64_t made = records_[index]->made;
    roots_.insert(std::upper_bound(roots_.begin(), roots_.end(), made,
                                   [this](std::uint64_t value, std::uint32_t root) {
                                       return value < records_[root]->made;
                                   }),
                  index);
}

void Scene::leaveRoots(std::uint32_t index) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), index), roots_.end());
}

void Scene::removeDestroyed() {
    if (!anyPendingDestroy_) {
        return;
    }
    // Reset before anything is released, so a destroy() called from a component's destructor is
    // kept for the next call.
    anyPendingDestroy_ = false;
    // Kept between frames, so that removing objects allocates nothing.
    doomed_.clear();
    for (std::uint32_t index = 0; index < records_.size(); ++index) {
        // A freed slot keeps its pending mark until create() resets it, so without the alive test
        // it would be released a second time.
        if (records_[index]->alive && records_[index]->pendingDestroy) {
            doomed_.push_back(index);
        }
    }
    // All are detached before any is released, so no surviving parent is left with a freed child
    // in its list.
    for (std::uint32_t index : doomed_) {
        detachFromParent(handle(index));
    }
    for (std::uint32_t index : doomed_) {
        release(index);
    }
    forgetReleased();
    sweepPasses();
}

// Has to run before a freed slot is reused: the slot would read as alive again, its old entry
// would stay, and create() would have added a second.
void Scene::forgetReleased() {
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [this](std::uint32_t index) { return !records_[index]->alive; }),
                 order_.end());
}

// Slots and their raised generations are kept, so handles from before the clear stay dead.
// Emptying the lists also ends a walk that is under way.
void Scene::clear() {
    for (std::uint32_t index = 0; index < records_.size(); ++index) {
        if (records_[index]->alive) {
            release(index);
        }
    }
    order_.clear();
    roots_.clear();
    anyPendingDestroy_ = false;
    for (std::vector<Listed>* list : {&starting_, &fixedUpdating_, &updating_, &attached_}) {
        list->clear();
    }
    cameras_.clear();
    passesNeedSweep_ = false;
}

void Scene::createShown(SceneObject root) {
    // The subtree goes on the end of a list kept between calls, so that showing an object
    // allocates nothing; a creation step that shows another object stacks its own above.
    const std::size_t first = shownScratch_.size();
    // Taken before any creation step runs, so objects those steps add wait for a later call.
    collectSubtree(root, shownScratch_);
    const std::size_t end = shownScratch_.size();
    for (std::size_t at = first; at < end; ++at) {
        // Copied, because a nested call may grow the list and move its elements.
        const SceneObject object = shownScratch_[at];
        // Asked at the object's turn, as an earlier creation step may have hidden it.
        if (!object.active()) {
            continue;
        }
        // Index loop: a creation step may add behaviours to its own object.
        for (std::size_t i = 0; i < record(object)->behaviours.size(); ++i) {
            Behaviour* behaviour = record(object)->behaviours[i];
            if (!behaviour->created) {
                // Set before the call, so a creation step that shows its own object again does not
                // run twice.
                behaviour->created = true;
                behaviour->onCreate();
            }
            // The step may have ended its object, for example by clearing the scene, and the loop
            // condition would then read a null record.
            if (!record(object)) {
                break;
            }
        }
    }
    shownScratch_.resize(first);
}

void Scene::createAllShown() {
    // roots() returns a copy, so creation steps may add or remove roots during the loop.
    for (const SceneObject& root : roots()) {
        createShown(root);
    }
}

std::vector<SceneObject> Scene::objects() const {
    std::vector<SceneObject> result;
    result.reserve(order_.size());
    forEachObject([&result](SceneObject object) { result.push_back(object); });
    return result;
}

// Includes objects marked for destruction until removeDestroyed() runs.
std::size_t Scene::objectCount() const {
    return order_.size();
}

// Objects marked for destruction are still listed, unlike in findAll().
std::vector<SceneObject> Scene::roots() const {
    // From the kept roots, in creation order as a walk over every object would give them:
    // the view asks each frame, and the scene holds every level's objects at once.
    std::vector<SceneObject> result;
    result.reserve(roots_.size());
    for (const std::uint32_t index : roots_) {
        if (records_[index]->alive) {
            result.push_back(handle(index));
        }
    }
    return result;
}

// Matches one path part per level and follows every object of that name: with two roots A that
// each have a child B, the path A/B gives both. A marked object ends its branch.
void Scene::findFrom(const std::vector<SceneObject>& level, const std::vector<std::string>& parts,
                     std::size_t depth, std::vector<SceneObject>& out) const {
    for (const SceneObject& object : level) {
        const Record* found = record(object);
        if (!found || found->pendingDestroy || found->name != parts[depth]) {
            continue;
        }
        if (depth + 1 == parts.size()) {
            out.push_back(object);
        } else {
            findFrom(found->children, parts, depth + 1, out);
        }
    }
}

std::vector<SceneObject> Scene::findAll(const std::string& path) const {
    std::vector<std::string> parts;
    std::stringstream stream(path);
    // A trailing slash adds no part, but a leading one gives an empty first part, which only a
    // root with an empty name matches.
    for (std::string part; std::getline(stream, part, '/');) {
        parts.push_back(part);
    }
    std::vector<SceneObject> result;
    if (parts.empty()) {
        return result;
    }
    // The roots in creation order, kept as objects come, go and change parents: scene loads
    // resolve every reference this way.
    for (const std::uint32_t index : roots_) {
        const Record& root = *records_[index];
        if (!root.alive || root.pendingDestroy || root.name != parts.front()) {
            continue;
        }
        if (parts.size() == 1) {
            result.push_back(handle(index));
        } else {
            findFrom(root.children, parts, 1, result);
        }
    }
    return result;
}

// With several matches this gives the first in findAll()'s order, starting from the oldest root;
// with none, an empty handle.
SceneObject Scene::find(const std::string& path) const {
    const auto all = findAll(path);
    return all.empty() ? SceneObject{} : all.front();
}

// Looks at every depth and gives the oldest match. The name is compared whole, so a slash in it
// does not act as a path.
SceneObject Scene::findByName(const std::string& name) const {
    for (const std::uint32_t index : order_) {
        const Record& found = *records_[index];
        if (found.alive && found.name == name && !found.pendingDestroy) {
            return handle(index);
        }
    }
    return {};
}

}  // namespace dw
