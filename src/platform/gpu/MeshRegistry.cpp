/*
 * Holds mesh recipes under numeric ids and resolves names to those ids. An id is a position in
 * recipes_ and extents_, which grow together and never shrink, so ids stay valid; several names
 * may share one. add() runs the recipe once to measure it, and build() runs it again for whoever
 * needs the vertices.
 */
#include "platform/gpu/MeshRegistry.h"

#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "platform/gpu/MeshBuilder.h"

namespace dw {

namespace {

// Capsule and cylinder are two units tall and one across, as in most engines' primitives.
const Mat4 kTwoTall = glm::scale(Mat4{1.0f}, {1.0f, 2.0f, 1.0f});

int slicesFor(Detail detail) {
    return detail == Detail::Full ? 16 : 8;
}

int stacksFor(Detail detail) {
    return detail == Detail::Full ? 10 : 6;
}

}  // namespace

MeshRegistry::MeshRegistry() {
    // The order must follow PrimitiveMesh, since ids are handed out by position: Box gets 0
    // (kBoxMesh), Plane gets 5 (kPlaneMesh).
    add("Box", {[](Detail) { return MeshBuilder{}.box().build(); }});
    add("Sphere", {[](Detail detail) {
            return MeshBuilder{}.sphere(slicesFor(detail), stacksFor(detail)).build();
        }});
    add("Capsule", {[](Detail detail) {
            // Already two tall without kTwoTall: 0.5 of cylinder plus a 0.5 cap on each side.
            // Scaling it would stretch the round ends.
            return MeshBuilder{}.capsule(0.5f, 0.5f, slicesFor(detail), stacksFor(detail)).build();
        }});
    add("Cylinder", {[](Detail detail) {
            return MeshBuilder{}.at(kTwoTall).cylinder(slicesFor(detail)).build();
        }});
    add("Cone", {[](Detail detail) { return MeshBuilder{}.cone(slicesFor(detail)).build(); }});
    add("Plane", {[](Detail) { return MeshBuilder{}.plane(1).build(); }, false});
}

void MeshRegistry::claim(const std::string& name, MeshId mesh) {
    // A taken name keeps its old mesh, because emplace changes nothing when the key exists.
    if (!names_.emplace(name, mesh).second) {
        throw std::invalid_argument("mesh name \"" + name + "\" is registered twice");
    }
}

MeshId MeshRegistry::add(const std::string& name, MeshRecipe recipe) {
    if (!recipe.build) {
        throw std::invalid_argument("mesh \"" + name + "\" has no builder");
    }
    const auto mesh = static_cast<MeshId>(recipes_.size());
    // Measured before the name is taken, so a builder that throws leaves the registry whole.
    const MeshData full = recipe.build(Detail::Full);
    // Claimed before either vector grows, so a duplicate name throws with both still the same
    // length.
    claim(name, mesh);
    extents_.push_back({full.boundsMin(), full.boundsMax()});
    recipes_.push_back(std::move(recipe));
    return mesh;
}

void MeshRegistry::alias(const std::string& name, MeshId mesh) {
    if (mesh >= recipes_.size()) {
        throw std::invalid_argument("mesh alias \"" + name + "\" names no registered mesh");
    }
    claim(name, mesh);
}

std::optional<MeshId> MeshRegistry::find(const std::string& name) const {
    auto found = names_.find(name);
    if (found == names_.end()) {
        return std::nullopt;
    }
    return found->second;
}

MeshId MeshRegistry::idOf(const std::string& name) const {
    return find(name).value_or(kBoxMesh);
}

MeshData MeshRegistry::build(MeshId mesh, Detail detail) const {
    // An unknown id throws std::out_of_range here, whereas castsShadow() answers false for one.
    return recipes_.at(mesh).build(detail);
}

bool MeshRegistry::castsShadow(MeshId mesh) const {
    return mesh < recipes_.size() && recipes_[mesh].castsShadow;
}

MeshExtents MeshRegistry::extents() const {
    MeshExtents table;
    for (const auto& [name, mesh] : names_) {
        table.set(name, extents_[mesh]);
    }
    return table;
}

}  // namespace dw
