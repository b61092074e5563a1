/*
 * Checks when detectEnters reports a pair of trigger volumes: once when an overlap begins, and
 * again only after it ended or one of the volumes was renewed. Because the world remembers the
 * pairs of the last detection, each call moves that memory on, and the tests depend on the order
 * of changes and calls. One table covers the geometry of spheres and boxes, another the changes
 * that make a lasting overlap count as new. The remaining tests cover resizing, disabled volumes,
 * solid boxes and removal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace dw {
namespace {

using OwnerPair = std::pair<BodyOwner, BodyOwner>;
using Pairs = std::vector<OwnerPair>;

class PhysicsEnters : public testing::Test {
protected:
    BodyId sphere(BodyOwner owner, float radius, Vec3 position) {
        const BodyId id = world.addSphereTrigger(owner, radius);
        world.setTransform(id, position, identityRotation());
        return id;
    }

    BodyId box(BodyOwner owner, Vec3 halfExtents, Vec3 position) {
        const BodyId id = world.addBoxTrigger(owner, halfExtents);
        world.setTransform(id, position, identityRotation());
        return id;
    }

    void move(BodyId id, Vec3 position) { world.setTransform(id, position, identityRotation()); }

    // Runs a detection, so calling it also marks the present overlaps as known. Gives the owners
    // in the order reported.
    Pairs enters() {
        Pairs owners;
        for (const TriggerEnter& enter : world.detectEnters()) {
            owners.emplace_back(enter.first, enter.second);
        }
        return owners;
    }

    PhysicsWorld world;
};

TEST_F(PhysicsEnters, OverlapIsReportedOnceWhileItLasts) {
    const BodyId a = sphere(1, 1.0f, {0, 0, 0});
    const BodyId b = sphere(2, 1.0f, {1.5f, 0, 0});

    // The centres are 1.5 apart and the radii add up to 2, so the spheres overlap.
    const std::vector<TriggerEnter> first = world.detectEnters();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].firstBody, a);
    EXPECT_EQ(first[0].secondBody, b);
    EXPECT_EQ(first[0].first, 1u);
    EXPECT_EQ(first[0].second, 2u);

    // Moving about while still inside is the same overlap.
    for (float x : {1.2f, 0.5f, 0.0f, -1.9f}) {
        // The sphere passes through the other one's centre and out to the far side; at x = -1.9
        // the distance is still below 2.
        move(b, {x, 0, 0});
        EXPECT_EQ(enters(), Pairs{}) << "at x = " << x;
    }
}

TEST_F(PhysicsEnters, LeavingAndComingBackIsANewEnter) {
    sphere(1, 1.0f, {0, 0, 0});
    // The box's near face is at x = 0.5, inside the sphere's radius of 1.
    const BodyId b = box(2, {0.5f, 0.5f, 0.5f}, {1.0f, 0, 0});
    EXPECT_EQ(enters(), (Pairs{{1, 2}}));

    move(b, {3.0f, 0, 0});
    EXPECT_EQ(enters(), Pairs{});
    // A second detection with nothing changed must stay silent too.
    EXPECT_EQ(enters(), Pairs{});

    // Returns from another side: the box's lower face is at y = 0.7, again inside the sphere.
    move(b, {0, 1.2f, 0});
    EXPECT_EQ(enters(), (Pairs{{1, 2}}));
}

TEST_F(PhysicsEnters, PairsThatBeginTogetherComeInIdOrder) {
    // The owners 30, 10, 20 are out of step with the order of creation, so a result sorted by
    // owner would fail.
    const BodyId a = sphere(30, 1.0f, {0, 0, 0});
    const BodyId b = sphere(10, 1.0f, {1, 0, 0});
    const BodyId c = sphere(20, 1.0f, {0.5f, 1, 0});
    // Too far from the others to take part; the first three all overlap one another, at distances
    // of 1 and about 1.12.
    sphere(40, 1.0f, {10, 0, 0});

    const std::vector<TriggerEnter> found = world.detectEnters();
    std::vector<std::pair<BodyId, BodyId>> bodies;
    for (const TriggerEnter& enter : found) {
        bodies.emplace_back(enter.firstBody, enter.secondBody);
    }
    // Takes for granted that volumes created later get higher ids.
    EXPECT_EQ(bodies, (std::vector<std::pair<BodyId, BodyId>>{{a, b}, {a, c}, {b, c}}));
}

struct GeometryCase {
    std::string name;
    std::function<void(PhysicsWorld&)> build;
    // Whether owners 1 and 2 must be reported; no other pair may turn up in either case.
    bool overlapping;
};

void PrintTo(const GeometryCase& c, std::ostream* out) {
    *out << c.name;
}

// Each case places a volume with owner 1 and one with owner 2.
const GeometryCase kGeometryCases[] = {
    {.name = "SpheresApart",
     .build =
         [](PhysicsWorld& w) {
             w.setTransform(w.addSphereTrigger(1, 1.0f), {0, 0, 0}, identityRotation());
             // A distance of 2.1 against radii that add up to 2; the next case has 1.99.
             w.setTransform(w.addSphereTrigger(2, 1.0f), {2.1f, 0, 0}, identityRotation());
         },
     .overlapping = false},
    {.name = "SpheresTouching",
     .build =
         [](PhysicsWorld& w) {
             w.setTransform(w.addSphereTrigger(1, 1.0f), {0, 0, 0}, identityRotation());
             w.setTransform(w.addSphereTrigger(2, 1.0f), {1.99f, 0, 0}, identityRotation());
         },
     .overlapping = true},
    {.name = "BoxCornerNearSphere",
     .build =
         [](PhysicsWorld& w) {
             // The box's nearest edge is at (0.8, 0.8), about 1.13 from the centre and so outside
             // the radius of 1.
             w.setTransform(w.addSphereTrigger(1, 1.0f), {0, 0, 0}, identityRotation());
             // Inside the sphere's bounding box but not the sphere itself.
             w.setTransform(w.addBoxTrigger(2, Vec3{0.2f}), {1.0f, 1.0f, 0}, identityRotation());
         },
     .overlapping = false},
    {.name = "BoxAlmostTouchingSphere",
     .build =
         [](PhysicsWorld& w) {
             w.setTransform(w.addSphereTrigger(1, 1.0f), {0, 0, 0}, identityRotation());
             // The near face is at x = 1.01. A collision margin that made either shape 0.01 larger
             // would wrongly report this.
             w.setTransform(w.addBoxTrigger(2, Vec3{0.5f}), {1.51f, 0, 0}, identityRotation());
         },
     .overlapping = false},
    {.name = "SphereDeepInsideBox",
     .build =
         [](PhysicsWorld& w) {
             w.setTransform(w.addBoxTrigger(1, {2.0f, 1.0f, 2.0f}), {0, 0, 0}, identityRotation());
             // The surfaces do not cross anywhere; being wholly inside counts as overlapping.
             w.setTransform(w.addSphereTrigger(2, 0.3f), {0.2f, 0.1f, 0}, identityRotation());
         },
     .overlapping = true},
    {.name = "BoxesSideBySide",
     .build =
         [](PhysicsWorld& w) {
             w.setTransform(w.addBoxTrigger(1, Vec3{1.0f}), {0, 0, 0}, identityRotation());
             // Along x the centres are 1.9 apart and the half extents add up to 2; the shift of
             // 0.5 in y keeps the faces from lining up.
             w.setTransform(w.addBoxTrigger(2, Vec3{1.0f}), {1.9f, 0.5f, 0}, identityRotation());
         },
     .overlapping = true},
    {.name = "BoxTurnedUpright",
     .build =
         [](PhysicsWorld& w) {
             // The quarter turn brings the long side upright, so the box reaches y = 2 and into
             // the sphere, whose lowest point is y = 1.7.
             w.setTransform(w.addBoxTrigger(1, {2.0f, 0.1f, 0.1f}), {0, 0, 0},
                            rotationAbout({0, 0, 1}, 90.0f));
             w.setTransform(w.addSphereTrigger(2, 0.2f), {0, 1.9f, 0}, identityRotation());
         },
     .overlapping = true},
    {.name = "BoxLyingFlat",
     .build =
         [](PhysicsWorld& w) {
             // The same two volumes without the turn: the box ends at y = 0.1.
             w.setTransform(w.addBoxTrigger(1, {2.0f, 0.1f, 0.1f}), {0, 0, 0}, identityRotation());
             w.setTransform(w.addSphereTrigger(2, 0.2f), {0, 1.9f, 0}, identityRotation());
         },
     .overlapping = false},
    {.name = "SphereScaledByItsLargestAxis",
     .build =
         [](PhysicsWorld& w) {
             // The scale of 3 along y makes the radius 3 in all directions. Along z, where the
             // scale is 1, 3 + 0.5 still reaches past 3.2.
             w.setTransform(w.addSphereTrigger(1, 1.0f), {0, 0, 0}, identityRotation(), {1, 3, 1});
             w.setTransform(w.addSphereTrigger(2, 0.5f), {0, 0, 3.2f}, identityRotation());
         },
     .overlapping = true},
    {.name = "BoxScaledPerAxis",
     .build =
         [](PhysicsWorld& w) {
             // The half extents become {3, 1, 1}, and the sphere of owner 2 reaches in to x = 2.7.
             w.setTransform(w.addBoxTrigger(1, Vec3{1.0f}), {0, 0, 0}, identityRotation(),
                            {3, 1, 1});
             w.setTransform(w.addSphereTrigger(2, 0.5f), {3.2f, 0, 0}, identityRotation());
             // Must not enter: its lowest point is y = 1.2, above the box's top at 1. If the
             // largest scale were used on all axes, it would be reported as well.
             w.setTransform(w.addSphereTrigger(3, 0.5f), {0, 1.7f, 0}, identityRotation());
         },
     .overlapping = true},
    {.name = "ThinBox",
     .build =
         [](PhysicsWorld& w) {
             // The box's top is at y = 0.01 and the sphere's lowest point at 0.005, so they share
             // a layer only 0.005 deep.
             w.setTransform(w.addBoxTrigger(1, {1.0f, 0.01f, 1.0f}), {0, 0, 0}, identityRotation());
             w.setTransform(w.addSphereTrigger(2, 0.5f), {0, 0.505f, 0}, identityRotation());
         },
     .overlapping = true},
};

class PhysicsEnterGeometry : public testing::TestWithParam<GeometryCase> {};

TEST_P(PhysicsEnterGeometry, EntersExactlyWhenTheShapesOverlap) {
    PhysicsWorld world;
    GetParam().build(world);
    Pairs found;
    for (const TriggerEnter& enter : world.detectEnters()) {
        found.emplace_back(enter.first, enter.second);
    }
    // Compares the whole list, so an extra pair fails as surely as a missing one.
    EXPECT_EQ(found, (GetParam().overlapping ? Pairs{{1, 2}} : Pairs{}));
}

INSTANTIATE_TEST_SUITE_P(Shapes, PhysicsEnterGeometry, testing::ValuesIn(kGeometryCases),
                         [](const auto& info) { return info.param.name; });

// Ways of making an overlap that is already there (and was reported) count as new.
struct RenewCase {
    // The ids are passed by reference because a change may replace a volume, and the test needs
    // the new id afterwards.
    std::string name;
    // Gets the ids of the resting volume (owner 1) and of the one that changes (owner 2).
    std::function<void(PhysicsWorld&, BodyId&, BodyId&)> renew;
};

void PrintTo(const RenewCase& c, std::ostream* out) {
    *out << c.name;
}

const RenewCase kRenewCases[] = {
    {.name = "EnabledAfterADisabledStep",
     .renew =
         [](PhysicsWorld& w, BodyId&, BodyId& changed) {
             w.setEnabled(changed, false);
             // With one volume off the overlap is gone, and this detection remembers no pair.
             EXPECT_TRUE(w.detectEnters().empty());
             w.setEnabled(changed, true);
         }},
    {.name = "DisabledAndEnabledBetweenSteps",
     .renew =
         [](PhysicsWorld& w, BodyId&, BodyId& changed) {
             // No detection sees the volume while it is off, so the switching itself has to make
             // the overlap count as new.
             w.setEnabled(changed, false);
             w.setEnabled(changed, true);
         }},
    {.name = "RestingVolumeReEnabled",
     .renew =
         [](PhysicsWorld& w, BodyId& resting, BodyId&) {
             // The same from the other side: it must not matter which volume of the pair was
             // switched.
             w.setEnabled(resting, false);
             w.setEnabled(resting, true);
         }},
    {.name = "RemovedAndAddedAgainBetweenSteps",
     .renew =
         [](PhysicsWorld& w, BodyId&, BodyId& changed) {
             w.remove(changed);
             // Written back through the reference, since the test compares the reported ids with
             // it.
             changed = w.addSphereTrigger(2, 1.0f);
             w.setTransform(changed, {1.5f, 0, 0}, identityRotation());
         }},
    {.name = "Resized",
     .renew = [](PhysicsWorld& w, BodyId&, BodyId& changed) { w.setSphereRadius(changed, 1.2f); }},
};

class PhysicsEnterRenewal : public testing::TestWithParam<RenewCase> {};

TEST_P(PhysicsEnterRenewal, ExistingOverlapIsReportedAgain) {
    PhysicsWorld world;
    BodyId resting = world.addBoxTrigger(1, Vec3{1.0f});
    BodyId changed = world.addSphereTrigger(2, 1.0f);
    world.setTransform(resting, {0, 0, 0}, identityRotation());
    world.setTransform(changed, {1.5f, 0, 0}, identityRotation());
    // Reported once and then silent: this shows that the pair is remembered before the change is
    // made.
    ASSERT_EQ(world.detectEnters().size(), 1u);
    ASSERT_TRUE(world.detectEnters().empty());

    GetParam().renew(world, resting, changed);

    const std::vector<TriggerEnter> found = world.detectEnters();
    ASSERT_EQ(found.size(), 1u);
    // The lower id comes first, and a volume that was added again may have another id than at the
    // start.
    EXPECT_EQ(found[0].firstBody, std::min(resting, changed));
    EXPECT_EQ(found[0].secondBody, std::max(resting, changed));
    // The renewed overlap is again reported just once.
    EXPECT_TRUE(world.detectEnters().empty());
}

INSTANTIATE_TEST_SUITE_P(Changes, PhysicsEnterRenewal, testing::ValuesIn(kRenewCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(PhysicsEnters, SettingTheSameSizeAgainIsNotANewEnter) {
    const BodyId a = sphere(1, 1.0f, {0, 0, 0});
    const BodyId b = box(2, Vec3{0.5f}, {1.0f, 0, 0});
    EXPECT_EQ(enters(), (Pairs{{1, 2}}));

    // The game sets its release radius every frame.
    world.setSphereRadius(a, 1.0f);
    world.setBoxHalfExtents(b, Vec3{0.5f});
    // Setting the pose and scale it already has must not renew the overlap either.
    world.setTransform(a, {0, 0, 0}, identityRotation(), Vec3{1.0f});
    EXPECT_EQ(enters(), Pairs{});
}

TEST_F(PhysicsEnters, GrowingIntoAnOverlapEnters) {
    const BodyId a = sphere(1, 0.5f, {0, 0, 0});
    const BodyId b = box(2, Vec3{0.5f}, {2.0f, 0, 0});
    EXPECT_EQ(enters(), Pairs{});

    // The sphere ended at x = 0.5 and the box begins at 1.5; a radius of 1.7 closes the gap.
    world.setSphereRadius(a, 1.7f);
    EXPECT_FLOAT_EQ(world.sphereRadius(a), 1.7f);
    EXPECT_EQ(enters(), (Pairs{{1, 2}}));

    world.setSphereRadius(a, 0.5f);
    EXPECT_EQ(enters(), Pairs{});
    // Now the box does the growing: its near face moves to 2 - 1.6 = 0.4, inside the radius of
    // 0.5.
    world.setBoxHalfExtents(b, {1.6f, 0.5f, 0.5f});
    EXPECT_EQ(enters(), (Pairs{{1, 2}}));
}

TEST_F(PhysicsEnters, ShrinkingOutOfAnOverlapEndsIt) {
    const BodyId a = sphere(1, 1.2f, {0, 0, 0});
    // The near face is at x = 1, inside the radius of 1.2.
    box(2, Vec3{0.5f}, {1.5f, 0, 0});
    EXPECT_EQ(enters(), (Pairs{{1, 2}}));

    // Nothing moves: only the size tells the overlap is over.
    world.setSphereRadius(a, 0.5f);
    EXPECT_EQ(enters(), Pairs{});
    // The scale doubles the radius of 0.5 to 1, which exactly reaches the face at x = 1: touching
    // counts as overlapping.
    world.setTransform(a, {0, 0, 0}, identityRotation(), Vec3{2.0f});
    EXPECT_EQ(enters(), (Pairs{{1, 2}}));
    // Back at scale 1 the radius is 0.5 again and the overlap ends.
    world.setTransform(a, {0, 0, 0}, identityRotation(), Vec3{1.0f});
    EXPECT_EQ(enters(), Pairs{});
}

TEST_F(PhysicsEnters, DisabledVolumesTakeNoPart) {
    const BodyId a = sphere(1, 1.0f, {0, 0, 0});
    const BodyId b = sphere(2, 1.0f, {5, 0, 0});
    // Switched off before the first detection, so no pair has been remembered yet.
    world.setEnabled(b, false);
    EXPECT_FALSE(world.enabled(b));
    EXPECT_TRUE(world.enabled(a));

    for (float x : {1.5f, 0.0f, -1.0f}) {
        // A disabled volume can still be moved; it passes through the other one unnoticed.
        move(b, {x, 0, 0});
        EXPECT_EQ(enters(), Pairs{}) << "at x = " << x;
    }
    // Left again before it came back: nothing to report.
    move(b, {5, 0, 0});
    world.setEnabled(b, true);
    EXPECT_EQ(enters(), Pairs{});
}

TEST_F(PhysicsEnters, SolidBoxesNeverEnter) {
    const BodyId ground = world.addSolidBox(9, {10, 0.5f, 10});
    // The ground reaches up to y = 0.5 and so overlaps both the sphere and the box, which do not
    // touch each other.
    world.setTransform(ground, {0, 0, 0}, identityRotation());
    sphere(1, 1.0f, {0, 0.5f, 0});
    box(2, Vec3{0.5f}, {3, 0, 0});
    EXPECT_EQ(enters(), Pairs{});

    // Overlaps the ground and the sphere, so two solid boxes together are covered too.
    const BodyId wall = world.addSolidBox(8, Vec3{1.0f});
    world.setTransform(wall, {0, 0.5f, 0}, identityRotation());
    EXPECT_EQ(enters(), Pairs{});
}

TEST_F(PhysicsEnters, RemovingBodiesWhileHandlingEntersIsSafe) {
    sphere(1, 1.0f, {0, 0, 0});
    sphere(2, 1.0f, {1, 0, 0});
    sphere(3, 1.0f, {0, 1, 0});
    sphere(4, 1.0f, {8, 0, 0});
    sphere(5, 1.0f, {8, 1, 0});

    const std::vector<TriggerEnter> found = world.detectEnters();
    // Three pairs among the first three spheres, the widest about 1.41 apart, and one pair at x =
    // 8.
    ASSERT_EQ(found.size(), 4u);
    for (const TriggerEnter& enter : found) {
        // The first three spheres each appear in two pairs, so some ids are removed twice; the
        // second removal must do nothing.
        world.remove(enter.firstBody);
        world.remove(enter.secondBody);
    }
    EXPECT_EQ(enters(), Pairs{});

    const BodyId again = sphere(6, 1.0f, {0, 0, 0});
    sphere(7, 1.0f, {0.5f, 0, 0});
    // An id that was not handed out here is ignored, as is the repeated removal below.
    world.remove(again + 100);
    world.remove(again);
    world.remove(again);
    // The overlap with the other sphere began and ended without a detection in between, so it is
    // not reported.
    EXPECT_EQ(enters(), Pairs{});
    // Asking for the radius of a removed volume gives 0.
    EXPECT_EQ(world.sphereRadius(again), 0.0f);
}

TEST_F(PhysicsEnters, ReplacedVolumeEntersWhatItOverlaps) {
    const BodyId house = box(1, Vec3{1.0f}, {0, 0, 0});
    const BodyId marker = sphere(2, 0.3f, {0.5f, 0, 0});
    EXPECT_EQ(enters(), (Pairs{{1, 2}}));

    // Both volumes are replaced by others of the same shape and place without a detection in
    // between. The old pair must not hide the new one.
    world.remove(marker);
    world.remove(house);
    box(3, Vec3{1.0f}, {0, 0, 0});
    sphere(4, 0.3f, {0.5f, 0, 0});
    EXPECT_EQ(enters(), (Pairs{{3, 4}}));
}

}  // namespace
}  // namespace dw
