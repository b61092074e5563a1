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
class Gpu;
class Haptics;
class SettingsStore;
struct Template;

struct SceneRayHit {
    Vec3 point;
    Vec3 normal;
    SceneObject object;
};

// What is under the pointer. The interface sits over the world: a press goes to `control`
// when there is one, and only otherwise to the object of `world`.
struct PointerHit {
    // The control the pointer went down on, while it is held; empty when the press went to
    // the world. (Dragged off it, it still holds the pointer, but clicks only if the pointer
    // comes up over it.)
    SceneObject control;
    // The nearest hit of the main camera's ray through the pointer (trigger volumes count),
    // the interface left out: a drag that crosses a control still draws on the ground there.
    std::optional<SceneRayHit> world;
};

// Behaviours reach this through `Component::world()`; the runtime is the one implementation.
//
// A frame runs: fixed steps (each starts what is new, calls `fixedUpdate`, moves bodies and
// delivers trigger enters), the pointer press (a click of the control the pointer came up
// on, then a press of the control under it or, over none, of the world object under it),
// the update pass (starts what is new, calls `update`), the delayed calls that are due, then
// the removal of destroyed objects and a requested scene load. Changing the world from
// inside any of these calls is allowed, and takes effect like this:
// - `destroy` marks the object and its children. They stay alive and active until the end of
//   the frame, so the rest of the frame's calls, enters and due delayed calls still reach
//   them, though finding by name or path no longer does; then every marked object goes at
//   once. Destroying an object twice, or a dead handle, is harmless.
// - `instantiate` makes the object at once and returns its handle (an empty one for an empty
//   template). A shown copy gets its `onCreate` before `instantiate` returns. A pass that is
//   walking the objects does not reach the copy; the next pass to begin starts it. So made
//   in the frame's last fixed step, a contact or the pointer press, it starts and gets its
//   first `update` in this frame's update pass; made in the update pass or a delayed call, in
//   the next frame. Its volumes answer ray casts at once and take part in the next enter
//   check: the current step's when made in `fixedUpdate`, the next step's when made in a
//   contact.
// - `addComponent` attaches at once. A behaviour added so gets no `onCreate` (unless its
//   object is shown again later) and starts in the next pass to begin, like a copy.
// - `requestSceneLoad` only records the name; the rest of the frame runs as usual, except
//   that no further delayed call runs once a load is requested. At the end of the frame,
//   after the removal of destroyed objects, the last name requested is loaded (an unknown one
//   makes `Runtime::frame` throw); the load drops every pending delayed call.
// - `startDelayed` calls run after the update pass once their scaled time has come (a paused
//   game holds them); calls due in the same frame run in start order. A call started by a
//   delayed call waits at least until the next frame, even with no wait. A call whose owner
//   object is gone is dropped; one destroyed this frame is still there for this frame's calls.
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
    // Whether a scene of that name can be loaded: some are offered only where the host can
    // make them.
    virtual bool hasScene(const std::string& name) const = 0;
    // Whether a load of the scene now would find it made. A scene the host makes off the game
    // thread, because making it takes longer than a frame, is ready once made; every other
    // scene always is. Asking starts the making when it has not begun; `prepareScene` starts
    // it without asking, so it may be made by the time the player wants it.
    virtual bool sceneReady(const std::string& name) = 0;
    virtual void prepareScene(const std::string& name) = 0;
    // Attaches a new component to a live object, at once.
    virtual Component& addComponent(SceneObject object, std::unique_ptr<Component> component) = 0;
    template <class T>
    T& add(SceneObject object) {
        return static_cast<T&>(addComponent(object, std::make_unique<T>()));
    }

    // What is under the pointer now. The world part is what a fresh cast through the pointer
    // would find at the moment of the call, yet the ray is cast again only when the pointer
    // or the camera has moved or a volume has changed where it could matter: ask freely.
    virtual const PointerHit& pointerHit() = 0;
    // Nearest hit of a ray from the main camera through a screen point (trigger volumes count).
    virtual std::optional<SceneRayHit> rayCastFromScreen(Vec2 screenPoint) = 0;
    virtual std::optional<SceneRayHit> rayCast(Vec3 origin, Vec3 direction) = 0;

    virtual AudioBackend& audio() = 0;
    virtual AudioMixer* mixer(const std::string& name) = 0;
    virtual Haptics& haptics() = 0;
    virtual Analytics& analytics() = 0;
    virtual SettingsStore& store() = 0;
    // Off-screen drawing: the window's GPU when there is one, else the headless one.
    virtual Gpu& gpu() = 0;
};

}  // namespace dw
