/*
 * Checks that a kept ray cast is declared good only while a fresh cast would find the same. Each
 * test builds a small scene, keeps a cast, changes some volume and asks stillFinds. A table covers
 * single changes on and off the ray; the later tests cover a ray that met nothing, a cast replaced
 * by a newer one, a long run of changes and a tie in distance. A false answer costs no more than
 * another cast, so some tests expect it even though the hit would be the same.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/physics/PhysicsWorld.h"

namespace dw {
namespace {

constexpr BodyOwner kGround = 1;
constexpr BodyOwner kBall = 2;
constexpr BodyOwner kCrate = 3;
constexpr BodyOwner kNewBox = 4;

// A ground whose top is y = 0, a ball standing on it under the ray, a crate off to the side.
struct KeptCastScene {
    // Has to stay the first member: the initialisers of the ids below add their volumes to it, and
    // members are initialised in the order they are declared.
    PhysicsWorld world;
    BodyId ground = place(world.addSolidBox(kGround, {10, 0.5f, 10}), {0, -0.5f, 0});
    BodyId ball = place(world.addSphereTrigger(kBall, 1.0f), {0, 1, 5});
    BodyId crate = place(world.addBoxTrigger(kCrate, Vec3{0.5f}), {5, 0.5f, 0});

    BodyId place(BodyId id, Vec3 position) {
        world.setTransform(id, position, identityRotation());
        return id;
    }
};

// The ray runs down the line x = 0, z = 5. It meets the ball's top at y = 2 after 8 units and
// would meet the ground after 10.
constexpr Vec3 kAbove{0, 10, 5};
constexpr Vec3 kDown{0, -1, 0};

// What changes after the cast is kept, and whether the kept cast may then stand. Every
// answer of true is also checked against a fresh cast: it must find exactly the same.
TEST(KeptRayCast, StandsUntilAChangeCouldMakeAFreshCastFindSomethingElse) {
    struct Case {
        std::string what;
        std::function<void(KeptCastScene&)> change;
        bool stillFinds = false;
    };
    // Cases that leave out stillFinds expect false, the member's default.
    const Case cases[] = {
        {.what = "nothing", .change = [](KeptCastScene&) {}, .stillFinds = true},
        {.what = "a collision detection",
         .change = [](KeptCastScene& s) { s.world.detectEnters(); },
         .stillFinds = true},
        {.what = "the crate moved, still off the ray",
         .change =
             [](KeptCastScene& s) {
                 s.place(s.crate, {-5, 0.5f, 0});
             },
         .stillFinds = true},
        {.what = "the crate moved onto the ray above the ball",
         .change =
             [](KeptCastScene& s) {
                 // The crate now spans y = 3.5 to 4.5, so the ray meets it before the ball's top
                 // at y = 2.
                 s.place(s.crate, {0, 4, 5});
             }},
        {.what = "the crate moved onto the ray but under the ground's top",
         .change =
             [](KeptCastScene& s) {
                 // The crate's top is at y = -1.5, further along the ray than the hit at y = 2, so
                 // it cannot become the nearest.
                 s.place(s.crate, {0, -2, 5});
             },
         .stillFinds = true},
        {.what = "the crate switched off",
         .change = [](KeptCastScene& s) { s.world.setEnabled(s.crate, false); },
         .stillFinds = true},
        {.what = "the crate removed",
         .change = [](KeptCastScene& s) { s.world.remove(s.crate); },
         .stillFinds = true},
        {.what = "the crate grown until it reaches over the ray",
         .change = [](KeptCastScene& s) { s.world.setBoxHalfExtents(s.crate, Vec3{6.0f}); }},
        {.what = "a new box on the ray above the ball",
         .change =
             [](KeptCastScene& s) {
                 s.place(s.world.addBoxTrigger(kNewBox, Vec3{1}), {0, 5, 5});
             }},
        {.what = "a new box off the ray",
         .change =
             [](KeptCastScene& s) {
                 // The box spans x = 7 to 9 and z = -9 to -7, well clear of the ray.
                 s.place(s.world.addBoxTrigger(kNewBox, Vec3{1}), {8, 1, -8});
             },
         .stillFinds = true},
        {.what = "the ball moved a hair",
         .change =
             [](KeptCastScene& s) {
                 // The volume that was hit is held to a stricter rule than the others: the
                 // slightest move shifts the surface under the ray, and with it the normal.
                 s.place(s.ball, {0.001f, 1, 5});
             }},
        {.what = "the ball grown",
         .change = [](KeptCastScene& s) { s.world.setSphereRadius(s.ball, 1.5f); }},
        {.what = "the ball switched off",
         .change = [](KeptCastScene& s) { s.world.setEnabled(s.ball, false); }},
        {.what = "the ball removed", .change = [](KeptCastScene& s) { s.world.remove(s.ball); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, so that one change cannot influence the next.
        KeptCastScene scene;
        const KeptRayCast kept = scene.world.keptRayCast(kAbove, kDown);
        ASSERT_TRUE(kept.hit);
        ASSERT_EQ(kept.hit->owner, kBall);
        EXPECT_FALSE(kept.nearTie);
        c.change(scene);
        EXPECT_EQ(scene.world.stillFinds(kept), c.stillFinds);
        if (scene.world.stillFinds(kept)) {
            const std::optional<RayHit> fresh = scene.world.rayCast(kAbove, kDown);
            ASSERT_TRUE(fresh);
            EXPECT_EQ(fresh->owner, kept.hit->owner);
            // Compared exactly, without a tolerance, since a kept hit stands in for the fresh one.
            EXPECT_EQ(fresh->point, kept.hit->point);
            EXPECT_EQ(fresh->normal, kept.hit->normal);
        }
    }
}

TEST(KeptRayCast, ARayThatMetNothingStandsUntilSomethingComesOntoIt) {
    KeptCastScene scene;
    // Starts above the whole scene and points up, so there is no hit to compare distances with;
    // whatever comes onto the line matters.
    const KeptRayCast kept = scene.world.keptRayCast({0, 10, 5}, {0, 1, 0});
    EXPECT_FALSE(kept.hit);
    // As high as the ray reaches, but five units to its side.
    scene.place(scene.crate, {-5, 20, 0});
    EXPECT_TRUE(scene.world.stillFinds(kept));
    scene.place(scene.crate, {0, 20, 5});
    EXPECT_FALSE(scene.world.stillFinds(kept));
}

TEST(KeptRayCast, ErrsTowardsCastingAgainWhenItCannotJudge) {
    KeptCastScene scene;
    const KeptRayCast first = scene.world.keptRayCast(kAbove, kDown);
    scene.place(scene.crate, {-5, 0.5f, 0});
    // This ray passes half a unit from the ball's centre. Keeping it ends the following of the
    // first one.
    const KeptRayCast second = scene.world.keptRayCast({0, 10, 4.5f}, kDown);
    // The crate stays off both rays, so the first cast is refused because it was replaced and not
    // because of this move.
    scene.place(scene.crate, {-6, 0.5f, 0});
    EXPECT_TRUE(scene.world.stillFinds(second));
    EXPECT_FALSE(scene.world.stillFinds(first)) << "only the latest kept cast is followed";
    // A crowd moving far off the ray: too many changes to judge one by one.
    for (int i = 0; i < 20; ++i) {
        scene.place(scene.world.addSphereTrigger(100 + i, 0.5f), {-8, 1, static_cast<float>(i)});
    }
    // The spheres stand at x = -8 and none comes near the ray; it is their number alone that makes
    // the answer false.
    EXPECT_FALSE(scene.world.stillFinds(second));
    // Keeping a new cast starts over, with none of the earlier changes held against it.
    EXPECT_TRUE(scene.world.stillFinds(scene.world.keptRayCast(kAbove, kDown)));
}

TEST(KeptRayCast, TwoVolumesAsNearAsEachOtherLeaveTheChoiceToTheWalkSoAnyChangeCastsAgain) {
    KeptCastScene scene;
    // A second solid slab with the same top as the ground, under the ray: either may be met.
    scene.place(scene.world.addSolidBox(kNewBox, {2, 0.25f, 2}), {0, -0.25f, -5});
    // Both tops lie at y = 0 (-0.25 + 0.25 and -0.5 + 0.5), so both slabs are met after exactly 10
    // units.
    const KeptRayCast kept = scene.world.keptRayCast({0, 10, -5}, kDown);
    ASSERT_TRUE(kept.hit);
    EXPECT_TRUE(kept.nearTie);
    EXPECT_TRUE(scene.world.stillFinds(kept)) << "nothing changed yet";
    scene.place(scene.crate, {-5, 0.5f, 0});
    EXPECT_FALSE(scene.world.stillFinds(kept)) << "a change far away reshapes the walk";
}

}  // namespace
}  // namespace dw
