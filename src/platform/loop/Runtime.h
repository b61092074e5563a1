#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/canvas/HeadlessGpu.h"
#include "platform/input/InputState.h"
#include "platform/loop/Clock.h"
#include "platform/loop/DelayedCall.h"
#include "platform/loop/OfflineServices.h"
#include "platform/math/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentLinks.h"
#include "platform/scene/MeshExtents.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/PointerRouter.h"

namespace dw {

class Behaviour;
class Camera;
class VolumeComponent;
class RigidBody;

// The runtime every behaviour runs in: the scene, the frame loop and clock, physics, input,
// delayed calls and the services (audio, haptics, analytics, saved settings). Behaviours see
// it as their `World`; the engine's own components as `ComponentLinks`; the app and the tests
// drive it through the host calls below.
class Runtime final : public World, private ComponentLinks, private PointerWorld {
public:
    using SceneBuilder = std::function<void(Runtime&)>;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Scene& scene() override { return scene_; }
    TypeRegistry& types() override { return types_; }
    Clock& clock() { return clock_; }
    void setInputSource(InputSource* source) { inputSource_ = source; }
    // For the scene builders, which fill the scene through it.
    ComponentLinks& links() { return *this; }
    const PointerRouter& pointer() const { return pointer_; }

    void setAudio(AudioBackend* audio) { audio_ = audio ? audio : &offline_; }
    void setHaptics(Haptics* haptics) { haptics_ = haptics ? haptics : &offline_; }
    void setAnalytics(Analytics* analytics) { analytics_ = analytics ? analytics : &offline_; }
    void setStore(SettingsStore* store) { store_ = store ? store : &offline_; }
    OfflineServices& offline() { return offline_; }
    Gpu& gpu() override { return *gpu_; }
    // Null goes back to the headless GPU.
    void setGpu(Gpu* gpu) { gpu_ = gpu ? gpu : &headlessGpu_; }
    HeadlessGpu& headlessGpu() { return headlessGpu_; }
    // The extents of the meshes the host draws, which mesh renderers report as their bounds;
    // given before the first scene loads (without them every mesh is the unit box).
    void setMeshExtents(MeshExtents extents) { meshExtents_ = std::move(extents); }

    // Scenes by name: each builder fills the (cleared) scene, from a file or from code.
    void addScene(const std::string& name, SceneBuilder builder);
    // How the host makes a scene off the game thread (see `World::sceneReady`): `start`
    // begins making it unless that has begun, `made` says whether it is made; both are asked
    // on the game thread and must return at once.
    struct SceneMaking {
        std::function<void()> start;
        std::function<bool()> made;
    };
    void addScene(const std::string& name, SceneBuilder builder, SceneMaking making);
    // Replaces everything now; the class-wide state of behaviours is not touched.
    void loadScene(const std::string& name);
    bool hasScene(const std::string& name) const override { return scenes_.count(name) > 0; }
    bool sceneReady(const std::string& name) override;
    void prepareScene(const std::string& name) override;
    const std::string& sceneName() const { return sceneName_; }
    int sceneLoads() const { return sceneLoads_; }
    void onSceneLoaded(std::function<void()> listener) {
        sceneListeners_.push_back(std::move(listener));
    }
    // Called just before a load clears the scene that is going.
    void onSceneUnloading(std::function<void()> listener) {
        unloadListeners_.push_back(std::move(listener));
    }

    // One frame of `realSeconds`: input, fixed steps, pointer press, per-frame steps,
    // delayed calls, removal of destroyed objects and a requested scene load.
    void frame(float realSeconds);
    std::size_t pendingDelayedCalls() const { return delayed_.size(); }

    // The templates and audio mixers of the loaded scene, by name.
    Template findTemplate(const std::string& name) const override;
    const std::map<std::string, std::unique_ptr<AudioMixer>>& mixers() const { return mixers_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    // What the device says its screen's density is, in pixels per dp (a 160th of an inch);
    // 0 when it cannot say.
    void setReportedPixelsPerDp(float perDp) { reportedPixelsPerDp_ = perDp; }

    // World
    float deltaTime() const override { return clock_.deltaTime(); }
    float timeScale() const override { return clock_.timeScale(); }
    void setTimeScale(float scale) override { clock_.setTimeScale(scale); }
    void setTargetFrameRate(int rate) override { clock_.setTargetFrameRate(rate); }
    void setVSyncCount(int count) override { clock_.setVSyncCount(count); }
    float fixedDeltaTime() const override { return Clock::kFixedStep; }
    const InputState& input() const override { return input_; }
    Random& random() override { return random_; }
    Vec2 screenSize() const override { return screenSize_; }
    // Never fewer than a phone would have that shows the screen at its size: a window or a
    // headless run stands for a phone 360 dp across its short side (the common phone width),
    // so the same press lands as far from a figure on any window size; a real screen that
    // reports a finer density gets more.
    float pixelsPerDp() const override;
    Camera* mainCamera() override;
    SceneObject instantiate(const Template& from, Vec3 position, Quat rotation,
                            SceneObject parent = {}) override;
    void destroy(SceneObject object) override { scene_.destroy(object); }
    Component& addComponent(SceneObject object, std::unique_ptr<Component> component) override {
        return scene_.addComponent(object, std::move(component));
    }
    void startDelayed(const Component& owner, float seconds, std::function<void()> action) override;
    void requestSceneLoad(const std::string& name) override { pendingScene_ = name; }
    const PointerHit& pointerHit() override { return pointer_.hit(); }
    std::optional<SceneRayHit> rayCastFromScreen(Vec2 screenPoint) override;
    std::optional<SceneRayHit> rayCast(Vec3 origin, Vec3 direction) override;
    AudioBackend& audio() override { return *audio_; }
    AudioMixer* mixer(const std::string& name) override;
    Haptics& haptics() override { return *haptics_; }
    Analytics& analytics() override { return *analytics_; }
    SettingsStore& store() override { return *store_; }

private:
    // ComponentLinks
    World& world() override { return *this; }
    PhysicsWorld& physics() override { return *physics_; }
    const MeshExtents& meshExtents() const override { return meshExtents_; }
    std::uint64_t addVolume(VolumeComponent* volume) override;
    void removeVolume(VolumeComponent* volume) override;
    void volumeChanged(VolumeComponent* volume) override;
    void addBody(RigidBody* body) override;
    void removeBody(RigidBody* body) override;
    void addButton(Button* button) override { pointer_.addButton(button); }
    void removeButton(Button* button) override { pointer_.removeButton(button); }
    void addTemplate(Template added) override { templates_[added.name()] = std::move(added); }
    AudioMixer& addMixer(const std::string& name) override;

    // PointerWorld
    std::optional<ScreenRay> pointerRay(Vec2 screenPoint) override;
    void syncVolumes() override { syncPhysics(); }
    std::optional<SceneRayHit> castPushed(const ScreenRay& ray, KeptRayCast& kept) override;
    bool stillFinds(const KeptRayCast& kept) override { return physics_->stillFinds(kept); }
    Camera* pointerCamera() override { return mainCamera(); }

    // The physics hit as the scene's: none when its object is gone.
    std::optional<SceneRayHit> sceneHitOf(const std::optional<RayHit>& hit);
    // Pushes transforms, sizes and enabled states of the volumes that may have changed into
    // the physics world; with nothing changed it costs nothing, so the pointer's ray and the
    // step may both ask.
    void syncPhysics();
    void startPending();
    void physicsStep();
    void deliverEnters();
    void updateBehaviours();
    void runDelayedCalls();
    void endOfFrame();

    TypeRegistry types_;
    // Before the scene, so behaviours can still give back what they hold as the scene goes.
    HeadlessGpu headlessGpu_;
    Gpu* gpu_ = &headlessGpu_;
    Scene scene_;
    std::unique_ptr<PhysicsWorld> physics_;
    Clock clock_;
    Random random_;
    InputState input_;
    InputSource* inputSource_ = nullptr;
    PointerRouter pointer_{scene_, input_, *this};
    OfflineServices offline_;
    AudioBackend* audio_ = &offline_;
    Haptics* haptics_ = &offline_;
    Analytics* analytics_ = &offline_;
    SettingsStore* store_ = &offline_;
    std::map<std::string, SceneBuilder> scenes_;
    std::map<std::string, SceneMaking> makings_;
    std::string sceneName_;
    std::string pendingScene_;
    int sceneLoads_ = 0;
    std::vector<std::function<void()>> sceneListeners_;
    std::vector<std::function<void()>> unloadListeners_;
    std::vector<DelayedCall> delayed_;
    std::uint64_t nextDelayedOrder_ = 1;
    std::map<std::string, std::unique_ptr<AudioMixer>> mixers_;
    std::map<std::string, Template> templates_;
    MeshExtents meshExtents_;
    Vec2 screenSize_{540.0f, 960.0f};
    float reportedPixelsPerDp_ = 0.0f;
    std::size_t volumeCount_ = 0;
    std::uint64_t nextVolumeOrder_ = 1;
    // The volumes waiting for the next push. They are pushed in the order they came in, as
    // when every volume was looked at: the physics world's broadphase sees the same calls.
    std::vector<VolumeComponent*> changedVolumes_;
    std::vector<RigidBody*> bodies_;
};

}  // namespace dw
