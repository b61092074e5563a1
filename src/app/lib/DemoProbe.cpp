/*
 * Finds the camera rig and a walker in the running scene and writes what they are doing as JSON.
 * The rig is looked up first because its target decides which walker is described. Everything is
 * searched for again on each call, so no pointer is kept across a scene load.
 */
#include "app/lib/DemoProbe.h"

#include "platform/anim/Animator.h"
#include "platform/scene/RigidBody.h"
#include "view/MoveCamera.h"
#include "view/MoveObject.h"

namespace dw {

namespace {

using Json = nlohmann::ordered_json;

Json vec(Vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

// Takes the first match in the scene's object order, passing over inactive objects; null when
// there is none.
template <class T>
T* firstOf(Runtime& runtime) {
    for (const SceneObject& object : runtime.scene().objects()) {
        if (auto* found = object.get<T>(); found && object.active()) {
            return found;
        }
    }
    return nullptr;
}

// The walker the rig follows, else the first one that walks by input, else any.
MoveObject* walkerOf(Runtime& runtime, const MoveCamera* rig) {
    // The target may have been destroyed, so it is tested before its component is read. This
    // choice and the next do not ask whether the object is active, unlike firstOf.
    if (rig && rig->targetObject.alive()) {
        if (auto* followed = rig->targetObject.get<MoveObject>()) {
            return followed;
        }
    }
    for (const SceneObject& object : runtime.scene().objects()) {
        if (auto* walker = object.get<MoveObject>(); walker && !walker->autoMove) {
            return walker;
        }
    }
    return firstOf<MoveObject>(runtime);
}

}  // namespace

std::optional<Json> DemoProbe::describe() const {
    const MoveCamera* rig = firstOf<MoveCamera>(runtime_);
    const MoveObject* walker = walkerOf(runtime_, rig);
    if (!rig && !walker) {
        return std::nullopt;
    }
    Json demo = Json::object();
    if (rig) {
        const SceneObject camera = rig->object();
        demo["camera"] = {{"position", vec(camera.position())},
                          {"euler", vec(eulerFromRotation(camera.rotation()))},
                          {"near", rig->nearChosen()}};
    }
    if (walker) {
        const SceneObject figure = walker->object();
        const RigidBody* body = walker->body();
        const Animator* animator = figure.get<Animator>();
        Json params = Json::object();
        for (const char* name : {"Walk", "Run", "Jump"}) {
            // Without an Animator all three read false, so the keys are there either way.
            params[name] = animator && animator->getBool(name);
        }
        demo["walker"] = {{"position", vec(figure.position())},
                          {"velocity", vec(body ? body->velocity() : Vec3{0.0f})},
                          {"params", params}};
    }
    return demo;
}

}  // namespace dw
