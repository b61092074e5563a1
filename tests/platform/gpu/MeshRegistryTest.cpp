/*
 * Checks the meshes a MeshRegistry builds, the names and ids it finds them by, and the MeshBuilder
 * that recipes use. A recipe is a function from a Detail to a MeshData; build runs it, and the
 * geometry that comes out is tested for form, size and facing. One test carries the registry's
 * extents into a Runtime, where each MeshRenderer works out its bounds from a mesh name, a size
 * and the object's placement. The remaining tests cover refused registrations and the builder's
 * transforms.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "platform/gpu/MeshBuilder.h"
#include "platform/gpu/MeshRegistry.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/MeshRenderer.h"
#include "support/MeshChecks.h"

namespace dw {
namespace {

using test_support::closed;
using test_support::corner;
using test_support::expectBounds;
using test_support::expectWellFormed;
using test_support::faceNormal;

const MeshId kPrimitives[] = {kBoxMesh,      kSphereMesh, kCapsuleMesh,
                              kCylinderMesh, kConeMesh,   kPlaneMesh};

TEST(MeshRegistry, EveryPrimitiveIsWellFormed) {
    MeshRegistry registry;
    ASSERT_EQ(registry.size(), static_cast<size_t>(kPrimitiveMeshCount));
    for (MeshId mesh : kPrimitives) {
        // Both details are built for each primitive, the plane included: it casts no shadow, yet
        // asking for its shadow mesh must still give a well-formed one.
        for (Detail detail : {Detail::Full, Detail::Shadow}) {
            SCOPED_TRACE(testing::Message()
                         << "mesh " << mesh << " detail " << static_cast<int>(detail));
            expectWellFormed(registry.build(mesh, detail));
        }
    }
}

TEST(MeshRegistry, ConvexPrimitivesAreClosedAndFaceOutward) {
    MeshRegistry registry;
    // The plane is left out because a flat sheet encloses nothing and has no outward side.
    for (MeshId kind : {kBoxMesh, kSphereMesh, kCapsuleMesh, kCylinderMesh, kConeMesh}) {
        SCOPED_TRACE(kind);
        MeshData mesh = registry.build(kind, Detail::Full);
        EXPECT_TRUE(closed(mesh));
        Vec3 centre = (mesh.boundsMin() + mesh.boundsMax()) * 0.5f;
        // In a convex body the way from the centre to a face's middle leans along that face's
        // outward normal, so the dot product is positive. A triangle wound the wrong way round
        // turns its normal inward and gives a negative value.
        for (size_t triangle = 0; triangle * 3 < mesh.indices.size(); ++triangle) {
            Vec3 middle = (corner(mesh, triangle, 0) + corner(mesh, triangle, 1) +
                           corner(mesh, triangle, 2)) /
                          3.0f;
            ASSERT_GT(glm::dot(faceNormal(mesh, triangle), middle - centre), 0.0f) << triangle;
        }
    }
}

TEST(MeshRegistry, PrimitivesHaveTheirDocumentedSizeAndNames) {
    struct BoundsCase {
        const char* name;
        MeshId mesh;
        Vec3 low;
        Vec3 high;
    };
    // The capsule and the cylinder are two units high, from -1 to 1, while the box, sphere and
    // cone fill one unit each way. The plane lies at height 0 with no thickness.
    const BoundsCase cases[] = {
        {.name = "Box", .mesh = kBoxMesh, .low = {-0.5f, -0.5f, -0.5f}, .high = {0.5f, 0.5f, 0.5f}},
        {.name = "Sphere",
         .mesh = kSphereMesh,
         .low = {-0.5f, -0.5f, -0.5f},
         .high = {0.5f, 0.5f, 0.5f}},
        {.name = "Capsule",
         .mesh = kCapsuleMesh,
         .low = {-0.5f, -1.0f, -0.5f},
         .high = {0.5f, 1.0f, 0.5f}},
        {.name = "Cylinder",
         .mesh = kCylinderMesh,
         .low = {-0.5f, -1.0f, -0.5f},
         .high = {0.5f, 1.0f, 0.5f}},
        {.name = "Cone",
         .mesh = kConeMesh,
         .low = {-0.5f, -0.5f, -0.5f},
         .high = {0.5f, 0.5f, 0.5f}},
        {.name = "Plane",
         .mesh = kPlaneMesh,
         .low = {-0.5f, 0.0f, -0.5f},
         .high = {0.5f, 0.0f, 0.5f}},
    };
    MeshRegistry registry;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(registry.find(c.name), c.mesh);
        expectBounds(registry.build(c.mesh, Detail::Full), c.low, c.high, 1e-5f);
    }
}

TEST(MeshRegistry, ShadowMeshesAreCoarserAndFlatThingsCastNone) {
    MeshRegistry registry;
    EXPECT_LT(registry.build(kSphereMesh, Detail::Shadow).indices.size(),
              registry.build(kSphereMesh, Detail::Full).indices.size());
    EXPECT_FALSE(registry.castsShadow(kPlaneMesh));
    EXPECT_TRUE(registry.castsShadow(kBoxMesh));
}

TEST(MeshRegistry, AddedMeshesAndAliasesAreFoundByNameAndUnknownNamesDrawABox) {
    MeshRegistry registry;
    // The recipe holds the building function and a flag that tells whether the mesh casts a
    // shadow, false here. The function ignores the detail and stretches the unit box by 3 in y,
    // which moves its top from 0.5 to 1.5.
    MeshId tower = registry.add(
        "Tower",
        {[](Detail) {
             return MeshBuilder{}.at(glm::scale(Mat4{1.0f}, {1.0f, 3.0f, 1.0f})).box().build();
         },
         false});
    registry.alias("Spire", tower);
    // The primitives take the first kPrimitiveMeshCount ids counting from 0, so the first added
    // mesh gets exactly that number. The alias is a second name for the same id and does not raise
    // the size.
    EXPECT_EQ(tower, static_cast<MeshId>(kPrimitiveMeshCount));
    EXPECT_EQ(registry.size(), static_cast<size_t>(kPrimitiveMeshCount) + 1);
    EXPECT_EQ(registry.find("Tower"), tower);
    EXPECT_EQ(registry.idOf("Spire"), tower);
    EXPECT_FALSE(registry.castsShadow(tower));
    EXPECT_NEAR(registry.build(tower, Detail::Full).boundsMax().y, 1.5f, 1e-5f);
    EXPECT_EQ(registry.find("tower"), std::nullopt) << "names are case-sensitive";
    // The two lookups differ on an unknown name: find answers nullopt, while idOf falls back to
    // the box so that there is still something to draw.
    EXPECT_EQ(registry.idOf("Nothing"), kBoxMesh);
    EXPECT_FALSE(registry.castsShadow(tower + 1)) << "an id past the end casts nothing";
}

// A hut standing on its origin: walls filling the unit box's width, a roof slab whose eaves
// reach 0.65 to each side and whose top is 1.43 up, as a house's do.
MeshData hut(Detail) {
    // Each call of at replaces the transform for the parts after it, so the roof is placed from
    // the origin and not from the walls. The walls are the unit box lifted by 0.5, from 0 to 1.
    // The roof is 0.43 high around 1.215, from 1.0 to 1.43, and 1.3 wide, which is 0.65 to each
    // side. Its scale applies before its translation, so the lift is not scaled.
    return MeshBuilder{}
        .at(glm::translate(Mat4{1.0f}, {0.0f, 0.5f, 0.0f}))
        .box()
        .at(glm::scale(glm::translate(Mat4{1.0f}, {0.0f, 1.215f, 0.0f}), {1.3f, 0.43f, 1.3f}))
        .box()
        .build();
}

TEST(MeshRegistry, AMeshRendererReportsTheBoxItsMeshsVerticesReachNotTheUnitBox) {
    MeshRegistry registry;
    registry.alias("Cabin", registry.add("Hut", {&hut}));
    Runtime runtime;
    // This links the two sides: the renderers below are given only a mesh name and a size, and how
    // far that mesh reaches comes from these extents.
    runtime.setMeshExtents(registry.extents());
    const Quat quarterTurn = glm::angleAxis(glm::radians(90.0f), Vec3{0.0f, 1.0f, 0.0f});
    // The local box is the mesh's reach times the size, and the world box adds rotation and
    // position. For the Cabin, x reaches 0.65 * 2 = 1.3 and z stays at 0.65. The quarter turn
    // swaps them, so world x is 3 - 0.65 = 2.35 to 3.65, z is -1.3 to 1.3, and y runs from 0.5 to
    // 0.5 + 1.43 = 1.93.
    const struct {
        const char* mesh;
        Vec3 size;
        Vec3 position;
        Quat rotation;
        Bounds local;
        Bounds world;
    } cases[] = {
        {.mesh = "Hut",
         .size = {1.0f, 1.0f, 1.0f},
         .position = {0.0f, 0.0f, 0.0f},
         .rotation = identityRotation(),
         .local = {{-0.65f, 0.0f, -0.65f}, {0.65f, 1.43f, 0.65f}},
         .world = {{-0.65f, 0.0f, -0.65f}, {0.65f, 1.43f, 0.65f}}},
        // Twice as wide, turned a quarter about y and set aside: the width now runs along z.
        {.mesh = "Cabin",
         .size = {2.0f, 1.0f, 1.0f},
         .position = {3.0f, 0.5f, 0.0f},
         .rotation = quarterTurn,
         .local = {{-1.3f, 0.0f, -0.65f}, {1.3f, 1.43f, 0.65f}},
         .world = {{2.35f, 0.5f, -1.3f}, {3.65f, 1.93f, 1.3f}}},
        // A name no mesh has draws the box, and says so.
        {.mesh = "Nothing",
         .size = {1.0f, 2.0f, 1.0f},
         .position = {0.0f, 0.0f, 0.0f},
         .rotation = identityRotation(),
         .local = {{-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
         .world = {{-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.mesh);
        SceneObject object = runtime.scene().create(row.mesh);
        object.setPosition(row.position);
        object.setRotation(row.rotation);
        MeshRenderer& renderer = runtime.scene().add<MeshRenderer>(object);
        renderer.mesh = row.mesh;
        renderer.size = row.size;
        const Bounds local = renderer.localBounds();
        const Bounds world = renderer.bounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(local.min[axis], row.local.min[axis], 1e-5f) << axis;
            EXPECT_NEAR(local.max[axis], row.local.max[axis], 1e-5f) << axis;
            EXPECT_NEAR(world.min[axis], row.world.min[axis], 1e-5f) << axis;
            EXPECT_NEAR(world.max[axis], row.world.max[axis], 1e-5f) << axis;
        }
    }
}

TEST(MeshRegistry, RefusesTakenNamesEmptyRecipesAndAliasesOfNothing) {
    MeshRegistry registry;
    auto box = [](Detail) { return MeshBuilder{}.box().build(); };
    EXPECT_THROW(registry.add("Box", {box}), std::invalid_argument);
    // A recipe without a building function is refused when it is added, not later when the mesh is
    // built.
    EXPECT_THROW(registry.add("Empty", {}), std::invalid_argument);
    EXPECT_THROW(registry.alias("Sphere", kBoxMesh), std::invalid_argument);
    // The name is free this time, but no mesh has the id 99.
    EXPECT_THROW(registry.alias("Ghost", 99), std::invalid_argument);
    EXPECT_EQ(registry.size(), static_cast<size_t>(kPrimitiveMeshCount)) << "nothing was added";
    EXPECT_EQ(registry.find("Empty"), std::nullopt);
}

TEST(MeshBuilder, MirroredTransformsStillFaceOutward) {
    MeshBuilder builder;
    // A scale of -1 on one axis mirrors the box, which reverses the winding of its triangles. The
    // builder has to turn them back, or the faces would point inward.
    builder.at(glm::scale(Mat4{1.0f}, {-1.0f, 1.0f, 1.0f})).box();
    MeshData mesh = builder.build();
    for (size_t triangle = 0; triangle * 3 < mesh.indices.size(); ++triangle) {
        Vec3 middle =
            (corner(mesh, triangle, 0) + corner(mesh, triangle, 1) + corner(mesh, triangle, 2)) /
            3.0f;
        // The box is centred on the origin, so the middle of a triangle already serves as the
        // outward direction and no centre is subtracted.
        EXPECT_GT(glm::dot(faceNormal(mesh, triangle), middle), 0.0f);
    }
}

TEST(MeshBuilder, BetweenPlacesTheYAxisFromOnePointToAnother) {
    Vec3 from{1.0f, 2.0f, 3.0f};
    Vec3 to{1.0f, 2.0f, 5.0f};
    // The matrix takes y = -1 to the first point and y = 1 to the second, which are the ends of
    // the cylinder and capsule meshes. The points here are 2 apart along z, so the y axis has to
    // be turned onto z but keeps its length.
    Mat4 placed = MeshBuilder::between(from, to);
    Vec3 top = Vec3(placed * Vec4(0.0f, 1.0f, 0.0f, 1.0f));
    Vec3 bottom = Vec3(placed * Vec4(0.0f, -1.0f, 0.0f, 1.0f));
    EXPECT_NEAR(glm::distance(top, to), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(bottom, from), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace dw
