// The one place that decides what the pointer is on: the interface first, then the world.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/input/InputState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Camera.h"
#include "platform/scene/World.h"

namespace dw {

class Button;
class Scene;

// What the router needs of the world it casts into.
class PointerWorld {
public:
    // The main camera's ray through a screen point; none without a camera to cast from.
    virtual std::optional<ScreenRay> pointerRay(Vec2 screenPoint) = 0;
    // Pushes every volume's object state into the physics world.
    virtual void syncVolumes() = 0;
    // The nearest hit along the ray of the volumes as they were last pushed; `kept` gets
    // what the physics world needs to judge the cast later.
    virtual std::optional<SceneRayHit> castPushed(const ScreenRay& ray, KeptRayCast& kept) = 0;
    // Whether the kept cast would find the same now (see `PhysicsWorld::stillFinds`).
    virtual bool stillFinds(const KeptRayCast& kept) = 0;
    // The camera the pointer's rays come from; none without one.
    virtual Camera* pointerCamera() = 0;
    // Screen pixels per density-independent pixel (a 160th of an inch).
    virtual float pixelsPerDp() const = 0;

protected:
    ~PointerWorld() = default;
};

// Routes the pointer once per frame, in the frame's pointer step (after input and the fixed
// steps): a release over the control it pressed clicks that control; a press goes to the
// shown control under it, or, over none, to the behaviours of the world object under it; when
// that object does not take presses by reach itself, a shown object with a `PressReach` whose
// drawn outline lies within its reach of the press takes the press instead (the nearest).
// Everyone else in the frame (the trail drawing above all) reads the same hit from `hit`.
class PointerRouter {
public:
    PointerRouter(Scene& scene, const InputState& input, PointerWorld& world);

    void addButton(Button* button);
    void removeButton(Button* button);
    // A scene load: the pressed control is going with its scene and clicks nobody.
    void forgetPress() {
        pressed_ = nullptr;
        hit_.control = SceneObject{};
    }

    void route();
    // What is under the pointer now; see `World::pointerHit`.
    const PointerHit& hit();

    // Rays actually cast since the start, for tests and benchmarks that count the work.
    std::uint64_t casts() const { return casts_; }

private:
    void press(Vec2 at);
    Button* buttonAt(Vec2 screenPoint) const;
    SceneObject withinReach(Vec2 screenPoint);
    const std::optional<SceneRayHit>& worldUnder(Vec2 screenPoint);

    Scene& scene_;
    const InputState& input_;
    PointerWorld& world_;
    std::vector<Button*> buttons_;
    Button* pressed_ = nullptr;
    PointerHit hit_;
    // The last cast, kept while it still holds. Each ask must get what a fresh cast would find
    // at that moment: behaviours that run between the pointer step and a drawing
    // controller's update move and switch volumes (another leader walks, the press switches
    // its house off and shows the hand), and a hit taken once early in the frame could lay a
    // dot where today's cast would not. So every ask still pushes the volumes (exactly when a
    // cast of its own used to), and casts again only when the ray has moved or the physics
    // world cannot vouch that the changes since leave the hit as it was. A hit that holds
    // carries over into the next frame too.
    bool castKept_ = false;
    ScreenRay castRay_{};
    KeptRayCast kept_;
    std::uint64_t casts_ = 0;
};

}  // namespace dw
