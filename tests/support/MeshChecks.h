/*
 * Checks triangle meshes in GoogleTest tests: winding, normals, closedness and bounds. The corner
 * and normal helpers index without range checks, and so does the closedness test, so
 * expectWellFormed belongs first.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <utility>

#include "platform/gpu/MeshData.h"

namespace dw::test_support {

inline Vec3 corner(const MeshData& mesh, size_t triangle, int which) {
    return mesh.vertices[mesh.indices[triangle * 3 + static_cast<size_t>(which)]].position;
}

// Counter-clockwise corners give a normal towards the viewer: (0,0,0), (1,0,0), (0,1,0) yields
// (0,0,1). A triangle without area yields NaN, which fails the comparison in expectWellFormed.
inline Vec3 faceNormal(const MeshData& mesh, size_t triangle) {
    Vec3 a = corner(mesh, triangle, 0);
    return glm::normalize(glm::cross(corner(mesh, triangle, 1) - a, corner(mesh, triangle, 2) - a));
}

// Every edge of a closed surface belongs to exactly two triangles, once in each direction.
inline bool closed(const MeshData& mesh) {
    // Corners are matched by position rounded to 1e-4, not by index, so vertices duplicated for
    // different normals still join: 0.50001 and 0.5 both become 5000.
    auto key = [&](uint32_t index) {
        Vec3 p = glm::round(mesh.vertices[index].position * 1e4f);
        return std::make_tuple(p.x, p.y, p.z);
    };
    std::map<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>, int>
        edges;
    for (size_t index = 0; index < mesh.indices.size(); index += 3) {
        for (int side = 0; side < 3; ++side) {
            uint32_t from = mesh.indices[index + static_cast<size_t>(side)];
            uint32_t to = mesh.indices[index + static_cast<size_t>((side + 1) % 3)];
            ++edges[{key(from), key(to)}];
        }
    }
    for (const auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        // A count of 2 means two triangles run along the edge in the same direction; a missing
        // reverse means a hole's rim. An empty mesh passes.
        if (count != 1 || reverse == edges.end() || reverse->second != 1) {
            return false;
        }
    }
    return true;
}

// Indices in range, unit normals, and every triangle counter-clockwise seen from where its
// normals point, so back-face culling keeps it.
inline void expectWellFormed(const MeshData& mesh) {
    // ASSERT leaves only this function; the calling test carries on unless it checks for fatal
    // failures.
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (uint32_t index : mesh.indices) {
        ASSERT_LT(index, mesh.vertices.size());
    }
    for (const MeshVertex& vertex : mesh.vertices) {
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
    }
    for (size_t triangle = 0; triangle * 3 < mesh.indices.size(); ++triangle) {
        Vec3 normals{0.0f};
        for (int which = 0; which < 3; ++which) {
            normals += mesh.vertices[mesh.indices[triangle * 3 + which]].normal;
        }
        // Summing the three normals lets smooth-shaded corners lean away from the face, as long as
        // together they point to its front.
        ASSERT_GT(glm::dot(faceNormal(mesh, triangle), normals), 0.0f) << triangle;
    }
}

// The mesh's bounds, each side within `tolerance` of the expected one.
inline void expectBounds(const MeshData& mesh, Vec3 low, Vec3 high, float tolerance) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh.boundsMin()[axis], low[axis], tolerance) << "axis " << axis;
        EXPECT_NEAR(mesh.boundsMax()[axis], high[axis], tolerance) << "axis " << axis;
    }
}

}  // namespace dw::test_support
