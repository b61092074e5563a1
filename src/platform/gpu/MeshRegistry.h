#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/gpu/MeshData.h"
#include "platform/gpu/MeshId.h"
#include "platform/scene/MeshExtents.h"

namespace dw {

// How a registered mesh is made: called once per Detail when the renderer starts.
struct MeshRecipe {
    std::function<MeshData(Detail)> build;
    // Flat things lying on the ground would throw no visible shadow; they skip the shadow pass.
    bool castsShadow = true;
};

// The hinge of each swinging limb (in Bone order from LeftLeg) and its largest swing in radians
// at walk amount 1. All zero leaves every boned vertex where the mesh put it.
struct WalkRig {
    std::array<Vec3, 4> pivots{};
    std::array<float, 4> swings{};
};

// The meshes a scene file's mesh renderers can name. It starts with the primitives; a game adds
// its own models (and the walk rig of its boned ones) before the renderer is made, which builds
// and uploads every registered mesh once. Each mesh is also built once as it is added, to
// measure its extents: framing and picking need them with no renderer at all (headless).
class MeshRegistry {
public:
    MeshRegistry();

    // Throws std::invalid_argument when the name is taken or the recipe has no builder.
    MeshId add(const std::string& name, MeshRecipe recipe);
    // A second name for a registered mesh; throws std::invalid_argument when the name is taken.
    void alias(const std::string& name, MeshId mesh);

    std::optional<MeshId> find(const std::string& name) const;
    // Unknown names draw a box, so a misspelt mesh still shows where it stands.
    MeshId idOf(const std::string& name) const;

    size_t size() const { return recipes_.size(); }
    MeshData build(MeshId mesh, Detail detail) const;
    bool castsShadow(MeshId mesh) const;
    // Every name (aliases too) with the box of its mesh's full-detail vertices, which is what
    // the renderer draws: for the runtime's mesh renderers.
    MeshExtents extents() const;

    void setWalkRig(const WalkRig& rig) { walkRig_ = rig; }
    const WalkRig& walkRig() const { return walkRig_; }

private:
    void claim(const std::string& name, MeshId mesh);

    std::vector<MeshRecipe> recipes_;
    std::vector<Bounds> extents_;
    std::map<std::string, MeshId, std::less<>> names_;
    WalkRig walkRig_;
};

}  // namespace dw
