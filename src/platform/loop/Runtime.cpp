/*
 * Runs the game one frame at a time and owns what a frame works on: scene, physics world, clock,
 * input, delayed calls and mixers. Each frame advances the clock, reads input, runs the fixed
 * steps, routes the pointer, updates behaviours, runs due delayed calls and then removes destroyed
 * objects. A requested scene load waits for the end of the frame, so no behaviour loses its scene
 * in the middle of a pass. Volumes that moved wait in a list that syncPhysics pushes into the
 * physics world before triggers are detected or a ray is cast.
 */
#include "platform/loop/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Camera.h"
#include "platform/scene/RigidBody.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/VolumeComponent.h"

namespace dw {

// Defined in PlatformTypes.cpp; a signature that differs from the one there fails at link time.
void registerPlatformTypes(TypeRegistry& types);

namespace {
// Frame times such as 0.01f are a hair short of their decimal value; without some slack a
// 0.25 s wait would take one frame more than 25 frames of 0.01 s.
constexpr double kDueSlack = 1e-5;
}  // namespace

// The scene gets a reference to this object while the members declared after it, physics among
// them, are not built yet, so Scene's constructor must not call back into it.
Runtime::Runtime() : scene_(*this), physics_(std::make_unique<PhysicsWorld>()) {
    registerPlatformTypes(types_);
}

// Members go in reverse order of declaration, which would destroy physics_ before scene_.
Runtime::~Runtime() {
    // Components hand their physics bodies back, so they must go before the world does.
    scene_.clear();
}

// Dropping an earlier making lets sceneReady answer true at once for a scene added again without
// one.
void Runtime::addScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
    makings_.erase(name);
}

void Runtime::addScene(const std::string& name, SceneBuilder builder, SceneMaking making) {
    scenes_[name] = std::move(builder);
    makings_[name] = std::move(making);
}

// Asking also sets the making going: until it is made, each call runs `start` again, so `start`
// has to put up with repeats.
bool Runtime::sceneReady(const std::string& name) {
    if (!hasScene(name)) {
        return false;
    }
    const auto making = makings_.find(name);
    if (making == makings_.end()) {
        return true;
    }
    if (making->second.made()) {
        return true;
    }
    making->second.start();
    return false;
}

void Runtime::prepareScene(const std::string& name) {
    const auto making = makings_.find(name);
    if (making != makings_.end()) {
        making->second.start();
    }
}

// An unknown name throws before anything is touched, so the current scene survives. The first load
// has no scene to leave and skips the unload listeners.
void Runtime::loadScene(const std::string& name) {
    auto found = scenes_.find(name);
    if (found == scenes_.end()) {
        throw std::runtime_error("no scene named \"" + name + "\"");
    }
    if (sceneLoads_ > 0) {
        for (const auto& listener : unloadListeners_) {
            listener();
        }
    }
    // Waiting calls and the held press belong to the old scene, so they go before its objects do.
    delayed_.clear();
    pointer_.forgetPress();
    scene_.clear();
    mixers_.clear();
    templates_.clear();
    sceneName_ = name;
    ++sceneLoads_;
    found->second(*this);
    // Runs after the builder has returned, so components are created with the whole scene in
    // place.
    scene_.createAllShown();
    for (const auto& listener : sceneListeners_) {
        listener();
    }
}

// The number of steps varies with the time carried over: at time scale 1, a first frame of 0.05 s
// gives two steps of 0.02 and leaves 0.01, and a second one makes that 0.06 and gives three.
void Runtime::frame(float realSeconds) {
    const int steps = clock_.beginFrame(realSeconds);
    input_.beginFrame();
    if (inputSource_) {
        inputSource_->poll(input_);
    }
    for (int step = 0; step < steps; ++step) {
        physicsStep();
    }
    pointer_.route();
    updateBehaviours();
    runDelayedCalls();
    endOfFrame();
}

void Runtime::startPending() {
    scene_.forEachBehaviour(BehaviourPass::Start, [](Behaviour& b) {
        if (!b.started) {
            // Set before the call, so a pass begun from inside start() cannot start the same
            // behaviour twice.
            b.started = true;
            b.start();
        }
    });
}

// Without bodies the push, step and pull are skipped, but trigger enters are still detected, as
// volumes can be moved by behaviours alone.
void Runtime::physicsStep() {
    startPending();
    scene_.forEachBehaviour(BehaviourPass::FixedUpdate, [](Behaviour& b) { b.fixedUpdate(); });
    if (!bodies_.empty()) {
        for (RigidBody* body : bodies_) {
            body->pushTransform();
        }
        physics_->stepBodies(Clock::kFixedStep);
        for (RigidBody* body : bodies_) {
            body->pullTransform();
        }
    }
    deliverEnters();
}

// Sorting by pushOrder makes the pushes independent of the order in which volumes were marked.
void Runtime::syncPhysics() {
    if (changedVolumes_.empty()) {
        return;
    }
    auto before = [](const VolumeComponent* a, const VolumeComponent* b) {
        return a->pushOrder() < b->pushOrder();
    };
    // Walkers mostly move in the order they were made, so the list is often in order already.
    if (!std::is_sorted(changedVolumes_.begin(), changedVolumes_.end(), before)) {
        std::sort(changedVolumes_.begin(), changedVolumes_.end(), before);
    }
    for (VolumeComponent* volume : changedVolumes_) {
        volume->sync(*physics_);
    }
    changedVolumes_.clear();
}

void Runtime::deliverEnters() {
    syncPhysics();
    for (const TriggerEnter& enter : physics_->detectEnters()) {
        const SceneObject first = SceneObject::fromKey(scene_, enter.first);
        const SceneObject second = SceneObject::fromKey(scene_, enter.second);
        // `going` stays false once self is inactive or other is gone, so the remaining behaviours
        // of self hear nothing, even if one of them would turn it active again.
        auto notify = [this](SceneObject self, SceneObject other) {
            bool going = true;
            scene_.forEachBehaviourOf(self, [&](Behaviour& b) {
                going = going && self.active() && other.alive();
                if (going) {
                    b.onTriggerEnter(other);
                }
            });
        };
        if (first.active() && second.active()) {
            notify(first, second);
            notify(second, first);
        }
    }
}

std::optional<SceneRayHit> Runtime::sceneHitOf(const std::optional<RayHit>& hit) {
    if (!hit) {
        return std::nullopt;
    }
    const SceneObject object = SceneObject::fromKey(scene_, hit->owner);
    if (!object.alive()) {
        return std::nullopt;
    }
    return SceneRayHit{hit->point, hit->normal, object};
}

std::optional<SceneRayHit> Runtime::rayCast(Vec3 origin, Vec3 direction) {
    syncPhysics();
    return sceneHitOf(physics_->rayCast(origin, direction));
}

// Does not push changed volumes itself: syncVolumes has to come first, or the ray meets old
// positions. `kept` is filled even when the result is empty.
std::optional<SceneRayHit> Runtime::castPushed(const ScreenRay& ray, KeptRayCast& kept) {
    kept = physics_->keptRayCast(ray.origin, ray.direction);
    return sceneHitOf(kept.hit);
}

// A 540 by 960 screen gives 540 / 360 = 1.5. A reported density of 3 wins over that, and a
// reported 0 leaves 1.5.
float Runtime::pixelsPerDp() const {
    // The short side of the common phone, in dp.
    constexpr float kPhoneShortSideDp = 360.0f;
    const float shortSide = std::min(screenSize_.x, screenSize_.y);
    return std::max(reportedPixelsPerDp_, shortSide / kPhoneShortSideDp);
}

std::optional<ScreenRay> Runtime::pointerRay(Vec2 screenPoint) {
    Camera* camera = mainCamera();
    if (!camera) {
        return std::nullopt;
    }
    return camera->screenPointToRay(screenPoint);
}

std::optional<SceneRayHit> Runtime::rayCastFromScreen(Vec2 screenPoint) {
    const std::optional<ScreenRay> ray = pointerRay(screenPoint);
    if (!ray) {
        return std::nullopt;
    }
    return rayCast(ray->origin, ray->direction);
}

// The first active camera tagged "MainCamera" wins, else the first active one; null when none is
// active.
Camera* Runtime::mainCamera() {
    // Asked every frame by walkers and the view: the scene keeps its cameras in order.
    Camera* first = nullptr;
    for (const Scene::CameraOn& listed : scene_.cameras()) {
        if (!listed.object.active()) {
            continue;
        }
        if (listed.object.tag() == "MainCamera") {
            return listed.camera;
        }
        if (!first) {
            first = listed.camera;
        }
    }
    return first;
}

void Runtime::updateBehaviours() {
    startPending();
    scene_.forEachBehaviour(BehaviourPass::Update, [](Behaviour& b) {
        // A behaviour made while this pass runs has not been started, so it gets no update before
        // its start().
        if (b.started) {
            b.update();
        }
    });
}

// Due times are on the scaled clock, so a time scale of 0 holds the call back. A wait of 0.5 s
// begun at 2.0 is due at 2.5.
void Runtime::startDelayed(const Component& owner, float seconds, std::function<void()> action) {
    delayed_.push_back({owner.object(), clock_.time() + static_cast<double>(seconds),
                        nextDelayedOrder_++, std::move(action)});
}

void Runtime::runDelayedCalls() {
    const double now = clock_.time();
    std::vector<DelayedCall> due;
    // Waiting calls move to the front. The tail holds the due ones and those whose owner is gone,
    // which are dropped without running.
    auto keep = std::stable_partition(
        delayed_.begin(), delayed_.end(),
        [now](const DelayedCall& c) { return c.owner.alive() && c.due > now + kDueSlack; });
    for (auto it = keep; it != delayed_.end(); ++it) {
        if (it->owner.alive()) {
            due.push_back(std::move(*it));
        }
    }
    // Must happen before any action runs, since an action may call startDelayed and grow this
    // vector. Such a new call waits for the next frame even with 0 seconds.
    delayed_.erase(keep, delayed_.end());
    // Calls due in the same frame run in the order they were started, not by due time: order 5 due
    // at 1.00 runs before order 6 due at 0.99.
    std::sort(due.begin(), due.end(),
              [](const DelayedCall& a, const DelayedCall& b) { return a.order < b.order; });
    for (DelayedCall& call : due) {
        // An earlier call may have destroyed this one's object or loaded another scene.
        if (call.owner.alive() && pendingScene_.empty()) {
            call.action();
        }
    }
}

void Runtime::endOfFrame() {
    scene_.removeDestroyed();
    if (!pendingScene_.empty()) {
        // Copied and cleared before the load, so a request made by a builder or listener during it
        // is kept for the next frame. Of several requests in one frame, the last wins.
        const std::string name = pendingScene_;
        pendingScene_.clear();
        loadScene(name);
    }
}

// An empty template gives an empty object. Position and rotation are set before createShown, so
// components are created at the final place; an inactive object is not created yet.
SceneObject Runtime::instantiate(const Template& from, Vec3 position, Quat rotation,
                                 SceneObject parent) {
    if (!from) {
        return {};
    }
    SceneObject made = buildFromTemplate(*this, *from.desc, parent);
    made.setPosition(position);
    made.setRotation(rotation);
    if (made.active()) {
        scene_.createShown(made);
    }
    return made;
}

Template Runtime::findTemplate(const std::string& name) const {
    auto found = templates_.find(name);
    return found == templates_.end() ? Template{} : found->second;
}

// A second mixer of the same name destroys the first, and a scene load destroys them all, so
// references must not be kept beyond that.
AudioMixer& Runtime::addMixer(const std::string& name) {
    auto& slot = mixers_[name];
    slot = std::make_unique<AudioMixer>(name, audio_);
    return *slot;
}

AudioMixer* Runtime::mixer(const std::string& name) {
    auto found = mixers_.find(name);
    return found == mixers_.end() ? nullptr : found->second.get();
}

// The returned numbers rise from 1 and are not reused after a removal.
std::uint64_t Runtime::addVolume(VolumeComponent*) {
    // Room for every volume to wait at once, so a frame's marks never allocate.
    ++volumeCount_;
    changedVolumes_.reserve(volumeCount_);
    return nextVolumeOrder_++;
}
// Also takes the volume off the waiting list, or the next syncPhysics would use a dangling
// pointer.
void Runtime::removeVolume(VolumeComponent* volume) {
    --volumeCount_;
    std::erase(changedVolumes_, volume);
}
// The reserved room counts one entry per volume, so a volume should be marked once between pushes.
void Runtime::volumeChanged(VolumeComponent* volume) {
    changedVolumes_.push_back(volume);
}
void Runtime::addBody(RigidBody* body) {
    bodies_.push_back(body);
}
void Runtime::removeBody(RigidBody* body) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
}
}  // namespace dw
