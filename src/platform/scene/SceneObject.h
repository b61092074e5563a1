// Handles to the objects of a scene, which read as dead once the object is gone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace dw {

class Scene;
class Component;

// A handle to an object of the scene: an index plus the generation of that slot. Once the
// object is gone (destroyed, or the scene reloaded) the handle reads as dead, never dangling.
class SceneObject {
public:
    SceneObject() = default;
    SceneObject(Scene* scene, std::uint32_t index, std::uint32_t generation)
        : scene_(scene), index_(index), generation_(generation) {}

    bool alive() const;
    explicit operator bool() const { return alive(); }
    bool operator==(const SceneObject& other) const {
        return scene_ == other.scene_ && index_ == other.index_ && generation_ == other.generation_;
    }

    const std::string& name() const;
    void setName(const std::string& name);
    const std::string& tag() const;
    void setTag(const std::string& tag);

    bool activeSelf() const;
    // Shown, and every parent shown too: only then is it updated, drawn and in contacts.
    bool active() const;
    void setActive(bool active);

    Vec3 position() const;
    void setPosition(Vec3 position);
    Quat rotation() const;
    void setRotation(Quat rotation);
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 position);
    Quat localRotation() const;
    void setLocalRotation(Quat rotation);
    Vec3 localScale() const;
    void setLocalScale(Vec3 scale);
    Vec3 forward() const { return forwardOf(rotation()); }
    Vec3 right() const { return rightOf(rotation()); }
    Mat4 worldMatrix() const;
    // The world position and rotation with the local scale, found at once for the physics
    // push, which needs all three for each volume that moved.
    struct Pose {
        Vec3 position{0.0f};
        Quat rotation = identityRotation();
        Vec3 localScale{1.0f};
    };
    Pose pose() const;
    // Counts changes of the world transform (its own or a parent's), so a copy of it kept
    // elsewhere knows when it is stale.
    std::uint64_t moves() const;

    SceneObject parent() const;
    // Keeps the world position and rotation; an empty handle detaches.
    void setParent(SceneObject parent);
    std::vector<SceneObject> children() const;
    // Names joined by "/" from the root, as scene files refer to objects.
    std::string path() const;

    template <class T>
    T* get() const {
        const std::size_t count = componentCount();
        for (std::size_t i = 0; i < count; ++i) {
            if (auto* found = dynamic_cast<T*>(componentAt(i))) {
                return found;
            }
        }
        return nullptr;
    }
    std::vector<Component*> components() const;
    std::size_t componentCount() const;
    Component* componentAt(std::size_t i) const;

    Scene* scene() const { return scene_; }
    std::uint32_t index() const { return index_; }
    std::uint32_t generation() const { return generation_; }
    // Index and generation in one number, for places that hold a plain integer (the physics
    // world keeps it as a body's owner); fromKey turns it back into the object of `scene`,
    // or an empty handle once that object is gone.
    std::uint64_t key() const { return (std::uint64_t{index_} << 32) | generation_; }
    static SceneObject fromKey(Scene& scene, std::uint64_t key);

private:
    friend class Scene;
    Scene* scene_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace dw
