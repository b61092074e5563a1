/*
 * Checks the fixed set of meshes that MeshLibrary builds by kind, along with StickmanModel and
 * MeshBuilder. Each test builds its meshes on the CPU and inspects vertices and indices directly,
 * so no window or GL context is involved. The helpers at the top turn index triples into corners
 * and normals; the tests use them to check winding, closedness, size, facing, limb layout and
 * shadow detail.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <utility>

#include "platform/gpu/MeshBuilder.h"
#include "platform/gpu/MeshLibrary.h"
#include "platform/gpu/StickmanModel.h"

namespace dw {
namespace {

// Written out by hand: a kind that is not listed here is not covered by the well-formedness test.
const MeshKind kAllKinds[] = {MeshKind::Box,      MeshKind::Sphere, MeshKind::Capsule,
                              MeshKind::Cylinder, MeshKind::Cone,   MeshKind::Plane,
                              MeshKind::Stickman, MeshKind::House,  MeshKind::Dot,
                              MeshKind::Hand,     MeshKind::Arrow};

// `which` is 0, 1 or 2 within the triangle, so triangle 4, corner 2 reads indices[14]. Neither
// lookup is range-checked.
Vec3 corner(const MeshData& mesh, size_t triangle, int which) {
    return mesh.vertices[mesh.indices[triangle * 3 + static_cast<size_t>(which)]].position;
}

// The cross product points to the side from which the corners run counter-clockwise. A triangle
// with no area gives a zero vector, whose normalized form is NaN, and the `> 0` checks then fail
// as they should.
Vec3 faceNormal(const MeshData& mesh, size_t triangle) {
    Vec3 a = corner(mesh, triangle, 0);
    return glm::normalize(glm::cross(corner(mesh, triangle, 1) - a, corner(mesh, triangle, 2) - a));
}

// Every edge of a closed surface belongs to exactly two triangles, once in each direction.
bool closed(const MeshData& mesh) {
    // Keys are positions snapped to a grid of 1/10000. A box corner can be stored once per
    // adjoining face with different normals, so comparing indices would report open edges where
    // the surface really joins.
    auto key = [&](uint32_t index) {
        Vec3 p = glm::round(mesh.vertices[index].position * 1e4f);
        return std::make_tuple(p.x, p.y, p.z);
    };
    std::map<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>, int>
        edges;
    for (size_t index = 0; index < mesh.indices.size(); index += 3) {
        for (int side = 0; side < 3; ++side) {
            uint32_t from = mesh.indices[index + static_cast<size_t>(side)];
            // The modulo closes the loop: the sides run 0 to 1, 1 to 2 and 2 to 0.
            uint32_t to = mesh.indices[index + static_cast<size_t>((side + 1) % 3)];
            ++edges[{key(from), key(to)}];
        }
    }
    for (const auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        // Neighbours with matching winding cross their shared edge in opposite directions, so each
        // direction must occur exactly once. No reverse means a gap, and a repeated direction
        // means a flipped or doubled triangle.
        if (count != 1 || reverse == edges.end() || reverse->second != 1) {
            return false;
        }
    }
    return true;
}

TEST(MeshLibrary, EveryMeshIsWellFormed) {
    for (MeshKind kind : kAllKinds) {
        for (Detail detail : {Detail::Full, Detail::Shadow}) {
            SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << " detail "
                                            << static_cast<int>(detail));
            MeshData mesh = MeshLibrary::build(kind, detail);
            ASSERT_FALSE(mesh.indices.empty());
            ASSERT_EQ(mesh.indices.size() % 3, 0u);
            // Fatal on purpose: the loops below index the vertex array with these values.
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
                // Counter-clockwise seen from where the normals point: culling keeps it.
                ASSERT_GT(glm::dot(faceNormal(mesh, triangle), normals), 0.0f) << triangle;
            }
        }
    }
}

// In a convex solid, the line from an inside point to the middle of a face leaves through that
// face, so it must agree with the face's normal. For the top of the box, the normal (0, 1, 0) and
// a middle at y = 0.5 give a dot product of 0.5.
TEST(MeshLibrary, ConvexPrimitivesAreClosedAndFaceOutward) {
    const MeshKind convex[] = {MeshKind::Box, MeshKind::Sphere, MeshKind::Capsule,
                               MeshKind::Cylinder, MeshKind::Cone};
    for (MeshKind kind : convex) {
        SCOPED_TRACE(static_cast<int>(kind));
        MeshData mesh = MeshLibrary::build(kind, Detail::Full);
        EXPECT_TRUE(closed(mesh));
        Vec3 centre = (mesh.boundsMin() + mesh.boundsMax()) * 0.5f;
        for (size_t triangle = 0; triangle * 3 < mesh.indices.size(); ++triangle) {
            Vec3 middle = (corner(mesh, triangle, 0) + corner(mesh, triangle, 1) +
                           corner(mesh, triangle, 2)) /
                          3.0f;
            ASSERT_GT(glm::dot(faceNormal(mesh, triangle), middle - centre), 0.0f) << triangle;
        }
    }
}

TEST(MeshLibrary, MeshesHaveTheirDocumentedSize) {
    struct BoundsCase {
        MeshKind kind;
        Vec3 low;
        Vec3 high;
        // The largest error allowed on each side: tiny for exact primitives, looser for the
        // modelled figures.
        float tolerance;
    };
    const BoundsCase cases[] = {
        {MeshKind::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1e-5f},
        {MeshKind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1e-5f},
        {MeshKind::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, 1e-5f},
        {MeshKind::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, 1e-5f},
        {MeshKind::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1e-5f},
        {MeshKind::Plane, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, 1e-5f},
        {MeshKind::Dot, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.12f, 0.5f}, 1e-5f},
        // Figures: feet, floor and tips on the plane of the origin; sizes to a few hundredths.
        {MeshKind::Stickman, {-0.25f, 0.0f, -0.13f}, {0.25f, 1.0f, 0.14f}, 0.03f},
        {MeshKind::House, {-0.65f, 0.0f, -0.65f}, {0.65f, 1.43f, 0.65f}, 0.01f},
        {MeshKind::Arrow, {-0.25f, 0.0f, -0.25f}, {0.25f, 0.9f, 0.25f}, 1e-4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        MeshData mesh = MeshLibrary::build(c.kind, Detail::Full);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh.boundsMin()[axis], c.low[axis], c.tolerance) << "axis " << axis;
            EXPECT_NEAR(mesh.boundsMax()[axis], c.high[axis], c.tolerance) << "axis " << axis;
        }
    }
    // The hand is held to its height alone: its base at 0 and its top between 0.90 and 1.00.
    MeshData hand = MeshLibrary::build(MeshKind::Hand, Detail::Full);
    EXPECT_NEAR(hand.boundsMin().y, 0.0f, 1e-4f);
    EXPECT_NEAR(hand.boundsMax().y, 0.95f, 0.05f);
}

TEST(MeshLibrary, FiguresFaceForward) {
    // The stickman's eyes and the house's door keep their own paint and sit toward +z.
    struct FrontCase {
        MeshKind kind;
        float minimumZ;
    };
    const FrontCase cases[] = {{MeshKind::Stickman, 0.09f}, {MeshKind::House, 0.49f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        MeshData mesh = MeshLibrary::build(c.kind, Detail::Full);
        // Starts below both limits, so a mesh with no matching vertex fails instead of passing
        // unnoticed.
        float frontmost = -1.0f;
        for (const MeshVertex& vertex : mesh.vertices) {
            // Only vertices whose paint alpha is exactly 0 count, and the height limit leaves out
            // anything at or below y = 0.2.
            if (vertex.paint.a == 0.0f && vertex.position.y > 0.2f) {
                frontmost = std::max(frontmost, vertex.position.z);
            }
        }
        EXPECT_GT(frontmost, c.minimumZ);
    }
}

TEST(MeshLibrary, StickmanLimbsHangFromTheirPivots) {
    MeshData mesh = StickmanModel::build(Detail::Full);
    // Limb bones are numbered from 1 while this array starts at 0, so bone 3 hangs from pivots[2].
    // Bone 0 has no pivot and skips the position checks.
    std::array<Vec3, 4> pivots = StickmanModel::pivots();
    std::array<float, 4> swings = StickmanModel::swings();
    std::map<int, int> counts;
    for (const MeshVertex& vertex : mesh.vertices) {
        int bone = static_cast<int>(vertex.bone);
        ++counts[bone];
        if (bone == 0) {
            continue;
        }
        Vec3 pivot = pivots[static_cast<size_t>(bone - 1)];
        // Each limb lies on its own side and reaches down from its pivot, not above it.
        EXPECT_GT(vertex.position.x * pivot.x, 0.0f);
        // The 0.07 leaves room for geometry that rises a little around the joint itself.
        EXPECT_LT(vertex.position.y, pivot.y + 0.07f);
    }
    for (int bone = 0; bone <= 4; ++bone) {
        // operator[] yields 0 for a bone that no vertex used, so a missing limb fails here.
        EXPECT_GT(counts[bone], 0) << bone;
    }
    // Legs scissor, and each arm swings against the leg on its side.
    EXPECT_LT(swings[0] * swings[1], 0.0f);
    // Entries 0 and 1 are the legs, 2 and 3 the arms on the same sides. Opposite swings have
    // opposite signs, which makes their product negative.
    EXPECT_LT(swings[0] * swings[2], 0.0f);
    EXPECT_LT(swings[1] * swings[3], 0.0f);
}

TEST(MeshLibrary, ShadowMeshesAreCoarserAndFlatThingsCastNone) {
    // Index counts stand for triangle counts here, at three per triangle.
    for (MeshKind kind : {MeshKind::Stickman, MeshKind::Sphere, MeshKind::Hand}) {
        EXPECT_LT(MeshLibrary::build(kind, Detail::Shadow).indices.size(),
                  MeshLibrary::build(kind, Detail::Full).indices.size())
            << static_cast<int>(kind);
    }
    EXPECT_FALSE(MeshLibrary::castsShadow(MeshKind::Dot));
    EXPECT_FALSE(MeshLibrary::castsShadow(MeshKind::Plane));
    EXPECT_TRUE(MeshLibrary::castsShadow(MeshKind::Stickman));
    EXPECT_TRUE(MeshLibrary::castsShadow(MeshKind::House));
}

// Scaling x by -1 has a negative determinant and turns every triangle's winding around, so the
// builder has to reverse the corner order to compensate. The box is centred on the origin, so a
// face's middle is itself the outward direction.
TEST(MeshBuilder, MirroredTransformsStillFaceOutward) {
    MeshBuilder builder;
    builder.at(glm::scale(Mat4{1.0f}, {-1.0f, 1.0f, 1.0f})).box();
    MeshData mesh = builder.build();
    for (size_t triangle = 0; triangle * 3 < mesh.indices.size(); ++triangle) {
        Vec3 middle =
            (corner(mesh, triangle, 0) + corner(mesh, triangle, 1) + corner(mesh, triangle, 2)) /
            3.0f;
        EXPECT_GT(glm::dot(faceNormal(mesh, triangle), middle), 0.0f);
    }
}

// The transform must take local y = -1 to `from` and y = +1 to `to`, the span that the capsule and
// cylinder fill. Here the midpoint is (1, 2, 4) and the half length 1, so the local y axis has to
// turn onto +z for (0, 1, 0) to land on (1, 2, 5).
TEST(MeshBuilder, BetweenPlacesTheYAxisFromOnePointToAnother) {
    Vec3 from{1.0f, 2.0f, 3.0f};
    Vec3 to{1.0f, 2.0f, 5.0f};
    Mat4 placed = MeshBuilder::between(from, to);
    Vec3 top = Vec3(placed * Vec4(0.0f, 1.0f, 0.0f, 1.0f));
    Vec3 bottom = Vec3(placed * Vec4(0.0f, -1.0f, 0.0f, 1.0f));
    EXPECT_NEAR(glm::distance(top, to), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(bottom, from), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace dw
