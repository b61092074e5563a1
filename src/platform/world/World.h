// The world a behaviour lives in: what game code may ask of the engine while it runs.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/input/InputState.h"
#include "platform/math/Math.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"

namespace dw {

class AudioBackend;
class AudioMixer;
class Analytics;
class Camera;
class Component;
class Haptics;
class SettingsStore;
struct Template;

struct SceneRayHit {
    Vec3 point;
    Vec3 normal;
    SceneObject object;
};

// Behaviours reach this through `Component::world()`; the runtime is the one implementation.
//
// Changing the world from inside a call (a frame step, a physics step, a trigger enter, a
// pointer press or a delayed call) is always allowed, and takes effect like this:
// - `destroy` marks the object and its children: they stay alive, shown and called until the
//   end of the frame, when every marked object goes at once (so the rest of the frame's
//   passes and enters still reach them). Destroying an object twice is harmless.
// - `instantiate` makes the object at once and returns its handle. A shown copy gets its
//   `onCreate` before `instantiate` returns; its `start` and first frame step come in the
//   next per-frame pass that reaches it (this frame's, if that pass has not run yet). Its
//   triggers take part from the next physics step on.
// - `requestSceneLoad` only records the name; the load happens at the end of the frame,
//   after the delayed calls and the removal of destroyed objects, and drops every pending
//   delayed call of the scene that goes. The last request of a frame wins, and no further
//   delayed call of that frame runs once a load is requested.
// - `startDelayed` calls run in start order once their scaled time has come, after the
//   frame steps; a call whose owner is gone is dropped, and a call started by a delayed call
//   waits at least until the next frame.
class World {
public:
    virtual ~World() = default;

    // Scaled duration of this frame (0 while the time scale is 0).
    virtual float deltaTime() const = 0;
    virtual float timeScale() const = 0;
    virtual void setTimeScale(float scale) = 0;
    virtual void setTargetFrameRate(int rate) = 0;
    virtual void setVSyncCount(int count) = 0;
    // Length of one physics step, in scaled seconds.
    virtual float fixedDeltaTime() const = 0;

    virtual const InputState& input() const = 0;
    // Seeded, so headless runs repeat exactly.
    virtual Random& random() = 0;
    virtual Vec2 screenSize() const = 0;
    virtual Camera* mainCamera() = 0;

    virtual SceneObject instantiate(const Template& from, Vec3 position, Quat rotation,
                                    SceneObject parent = {}) = 0;
    virtual void destroy(SceneObject object) = 0;
    virtual void startDelayed(const Component& owner, float seconds,
                              std::function<void()> action) = 0;
    virtual void requestSceneLoad(const std::string& name) = 0;
    // Attaches a new component to a live object, at once.
    virtual Component& addComponent(SceneObject object, std::unique_ptr<Component> component) = 0;
    template <class T>
    T& add(SceneObject object) {
        return static_cast<T&>(addComponent(object, std::make_unique<T>()));
    }

    // Nearest hit of a ray from the main camera through a screen point (trigger volumes count).
    virtual std::optional<SceneRayHit> rayCastFromScreen(Vec2 screenPoint) = 0;
    virtual std::optional<SceneRayHit> rayCast(Vec3 origin, Vec3 direction) = 0;

    virtual AudioBackend& audio() = 0;
    virtual AudioMixer* mixer(const std::string& name) = 0;
    virtual Haptics& haptics() = 0;
    virtual Analytics& analytics() = 0;
    virtual SettingsStore& store() = 0;
};

}  // namespace dw
