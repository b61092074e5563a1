/*
 * Builds the game's meshes by name and checks their geometry as plain vertex data: soundness,
 * size, facing, limbs and shadow versions. Tests start from a fresh registry, look a mesh up in it
 * and build it at a chosen detail. The expected sizes and positions are written out here, so
 * reshaping a model means changing these numbers with it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "look/GameMeshes.h"
#include "look/StickmanModel.h"
#include "support/MeshChecks.h"

namespace dw {
namespace {

using test_support::expectBounds;
using test_support::expectWellFormed;

// A newly registered mesh gets the well-formedness check only once its name is added here.
const char* const kGameMeshes[] = {"Stickman", "House", "Dot", "Hand", "Arrow", "Penguin"};

// Returns a new registry per call, since registering into the same one twice throws.
MeshRegistry gameMeshes() {
    MeshRegistry registry;
    GameMeshes::registerIn(registry);
    return registry;
}

MeshData build(const MeshRegistry& registry, const std::string& name, Detail detail) {
    // An unknown name marks the test as failed but still builds the box, so the caller gets a
    // usable mesh and can go on. ASSERT_TRUE would not compile here, because it returns without a
    // value from a function that must return a mesh.
    std::optional<MeshId> mesh = registry.find(name);
    EXPECT_TRUE(mesh.has_value()) << name;
    return registry.build(mesh.value_or(kBoxMesh), detail);
}

TEST(GameMeshes, EveryGameMeshIsWellFormed) {
    MeshRegistry registry = gameMeshes();
    for (const char* name : kGameMeshes) {
        for (Detail detail : {Detail::Full, Detail::Shadow}) {
            SCOPED_TRACE(testing::Message() << name << " detail " << static_cast<int>(detail));
            expectWellFormed(build(registry, name, detail));
        }
    }
}

TEST(GameMeshes, MeshesHaveTheirDocumentedSize) {
    struct BoundsCase {
        const char* name;
        Vec3 low;
        Vec3 high;
        // Allowed difference per mesh, from 1e-5 for the flat Dot up to 0.03 for the Stickman and
        // Penguin.
        float tolerance;
    };
    const BoundsCase cases[] = {
        {.name = "Dot",
         .low = {-0.5f, 0.0f, -0.5f},
         .high = {0.5f, 0.12f, 0.5f},
         .tolerance = 1e-5f},
        // Figures: feet, floor and tips on the plane of the origin; sizes to a few hundredths.
        {.name = "Stickman",
         .low = {-0.25f, 0.0f, -0.13f},
         .high = {0.25f, 1.0f, 0.14f},
         .tolerance = 0.03f},
        {.name = "House",
         .low = {-0.65f, 0.0f, -0.65f},
         .high = {0.65f, 1.43f, 0.65f},
         .tolerance = 0.01f},
        {.name = "Arrow",
         .low = {-0.25f, 0.0f, -0.25f},
         .high = {0.25f, 0.9f, 0.25f},
         .tolerance = 1e-4f},
        {.name = "Penguin",
         .low = {-0.28f, 0.0f, -0.19f},
         .high = {0.28f, 1.0f, 0.25f},
         .tolerance = 0.03f},
    };
    MeshRegistry registry = gameMeshes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectBounds(build(registry, c.name, Detail::Full), c.low, c.high, c.tolerance);
    }
    // The hand is held to its height alone: its lowest point at 0 and its top between 0.90 and
    // 1.00. Its width and depth are free.
    MeshData hand = build(registry, "Hand", Detail::Full);
    EXPECT_NEAR(hand.boundsMin().y, 0.0f, 1e-4f);
    EXPECT_NEAR(hand.boundsMax().y, 0.95f, 0.05f);
}

TEST(GameMeshes, FiguresFaceForward) {
    // The stickman's eyes, the house's door and the penguin's beak keep their own paint and
    // sit toward +z.
    struct FrontCase {
        const char* name;
        float minimumZ;
    };
    const FrontCase cases[] = {{.name = "Stickman", .minimumZ = 0.09f},
                               {.name = "House", .minimumZ = 0.49f},
                               {.name = "Penguin", .minimumZ = 0.22f}};
    MeshRegistry registry = gameMeshes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeshData mesh = build(registry, c.name, Detail::Full);
        // Starts behind all the limits, so a mesh without a single matching vertex fails instead
        // of passing unnoticed.
        float frontmost = -1.0f;
        for (const MeshVertex& vertex : mesh.vertices) {
            // An alpha of exactly 0 marks paint of the mesh's own. The height limit leaves out
            // anything so painted near the floor, which could otherwise reach further forward than
            // the face or door.
            if (vertex.paint.a == 0.0f && vertex.position.y > 0.2f) {
                frontmost = std::max(frontmost, vertex.position.z);
            }
        }
        EXPECT_GT(frontmost, c.minimumZ);
    }
}

TEST(GameMeshes, FigureLimbsHangFromTheirPivotsOnTheRegisteredWalkRig) {
    MeshRegistry registry = gameMeshes();
    std::array<Vec3, 4> pivots = registry.walkRig().pivots;
    std::array<float, 4> swings = registry.walkRig().swings;
    EXPECT_EQ(pivots, StickmanModel::pivots());
    EXPECT_EQ(swings, StickmanModel::swings());
    for (const char* name : {"Stickman", "Penguin"}) {
        SCOPED_TRACE(name);
        MeshData mesh = build(registry, name, Detail::Full);
        std::map<int, int> counts;
        for (const MeshVertex& vertex : mesh.vertices) {
            int bone = static_cast<int>(vertex.bone);
            ++counts[bone];
            // Bone 0 is the part that does not swing; it has no pivot to compare with, but is
            // still counted.
            if (bone == 0) {
                continue;
            }
            // Bones 1 to 4 use pivots 0 to 3, so bone 3 hangs from pivots[2]. The product of the
            // two x values below is positive only when vertex and pivot lie on the same side.
            Vec3 pivot = pivots[static_cast<size_t>(bone - 1)];
            // Each limb lies on its own side and reaches down from its pivot, not above it.
            EXPECT_GT(vertex.position.x * pivot.x, 0.0f);
            // The margin lets the top of a limb reach slightly above its joint: with a pivot at
            // height 0.5, vertices may go up to just under 0.57.
            EXPECT_LT(vertex.position.y, pivot.y + 0.07f);
        }
        // Looking up a bone no vertex uses yields 0, so a figure lacking its body or one of the
        // four limbs fails here.
        for (int bone = 0; bone <= 4; ++bone) {
            EXPECT_GT(counts[bone], 0) << bone;
        }
    }
    // Legs scissor, and each arm swings against the leg on its side.
    EXPECT_LT(swings[0] * swings[1], 0.0f);
    // A negative product means opposite directions. If leg 0 swings forward, leg 1 and arm 2 swing
    // back, and arm 3 swings forward with leg 0.
    EXPECT_LT(swings[0] * swings[2], 0.0f);
    EXPECT_LT(swings[1] * swings[3], 0.0f);
}

TEST(GameMeshes, ShadowMeshesAreCoarserAndFlatOrHoveringThingsCastNone) {
    MeshRegistry registry = gameMeshes();
    for (const char* name : {"Stickman", "Hand"}) {
        // Compares index counts, so the shadow version must have strictly fewer triangles; an
        // equal count fails.
        EXPECT_LT(build(registry, name, Detail::Shadow).indices.size(),
                  build(registry, name, Detail::Full).indices.size())
            << name;
    }
    EXPECT_FALSE(registry.castsShadow(registry.idOf("Dot")));
    EXPECT_FALSE(registry.castsShadow(registry.idOf("Arrow")))
        << "a hovering arrow's shadow reads as a second arrow";
    EXPECT_TRUE(registry.castsShadow(registry.idOf("Stickman")));
    EXPECT_TRUE(registry.castsShadow(registry.idOf("House")));
}

TEST(GameMeshes, ThePrimitivesStayWhereTheyWere) {
    MeshRegistry registry = gameMeshes();
    // Adding the game's meshes must not move the built-in ids, because code such as the fallback
    // in build uses kBoxMesh without a lookup.
    EXPECT_EQ(registry.find("Box"), kBoxMesh);
    EXPECT_EQ(registry.find("Plane"), kPlaneMesh);
    EXPECT_THROW(GameMeshes::registerIn(registry), std::invalid_argument)
        << "registering twice is a mistake the registry catches";
}

}  // namespace
}  // namespace dw
