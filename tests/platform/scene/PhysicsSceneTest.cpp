/*
 * Drives trigger contacts, pointer presses and ray casts through whole frames of a runtime.
 * Objects are moved, hidden, disabled or destroyed between frames, and a behaviour on each sphere
 * records which callbacks reached it. A scripted input source is polled for the pointer, so a
 * press is set up by raising a flag and then stepping. The last test repeats one overlap for many
 * kinds of change, building a new world for each.
 */
#include <functional>

#include <gtest/gtest.h>

#include "platform/loop/Runtime.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Camera.h"
#include "platform/scene/VolumeComponent.h"

namespace dw {
namespace {

class Touches : public Behaviour {
public:
    void onTriggerEnter(SceneObject other) override {
        entered.push_back(other.name());
        if (destroySelf) {
            world().destroy(object());
        }
    }
    void onPointerDown() override { ++presses; }
    std::vector<std::string> entered;
    int presses = 0;
    bool destroySelf = false;
};

class PointerAt : public InputSource {
public:
    void poll(InputState& state) override {
        // One raised flag makes a whole click over two polls: the first presses and lowers the
        // flag, the second finds the pointer held and releases it. Tests therefore step twice
        // after each press.
        if (press) {
            state.pressPointer(where);
            press = false;
        } else if (state.pointerHeld) {
            state.releasePointer(where);
        }
    }
    bool press = false;
    Vec2 where{270.0f, 480.0f};
};

// A camera ten units above the origin looking straight down, a ground box and two spheres.
struct SpheresOnGround {
    Runtime runtime;
    PointerAt pointer;
    SceneObject a;
    SceneObject b;

    SpheresOnGround() {
        Scene& scene = runtime.scene();
        SceneObject camera = scene.create("Camera");
        scene.add<Camera>(camera);
        camera.setPosition({0, 10, 0});
        camera.setRotation(rotationFromEuler({90, 0, 0}));
        SceneObject ground = scene.create("Ground");
        scene.add<SolidBox>(ground).size = {20, 1, 20};
        ground.setPosition({0, -0.5f, 0});
        a = sphere("A", {0, 0.5f, 0});
        b = sphere("B", {5, 0.5f, 0});
        runtime.setInputSource(&pointer);
    }
    SceneObject sphere(const std::string& name, Vec3 at) {
        SceneObject made = runtime.scene().create(name);
        made.setPosition(at);
        runtime.scene().add<SphereTrigger>(made).radius = 0.5f;
        runtime.scene().add<Touches>(made);
        return made;
    }
    void step() { runtime.frame(0.02f); }
};

// The world is a base of its own rather than part of the fixture, which lets a test build further
// worlds beside the one it inherits.
struct PhysicsScene : testing::Test, SpheresOnGround {};

TEST_F(PhysicsScene, EntersReachBothSidesOnceAndAgainAfterLeaving) {
    // The radii add up to 1.0, so centres 0.8 apart overlap, while the starting distance of 5
    // leaves them well clear.
    b.setPosition({0.8f, 0.5f, 0});
    step();
    step();
    EXPECT_EQ(a.get<Touches>()->entered, std::vector<std::string>{"B"});
    EXPECT_EQ(b.get<Touches>()->entered, std::vector<std::string>{"A"});
    b.setPosition({5, 0.5f, 0});
    // This step lets the parting be seen; without it the two moves would end where they began and
    // no second enter would be due.
    step();
    b.setPosition({0.8f, 0.5f, 0});
    step();
    EXPECT_EQ(a.get<Touches>()->entered.size(), 2u) << "leaving and coming back enters again";
}

TEST_F(PhysicsScene, HiddenObjectsTakeNoPartUntilShownAgain) {
    b.setActive(false);
    b.setPosition({0.8f, 0.5f, 0});
    step();
    EXPECT_TRUE(a.get<Touches>()->entered.empty());
    b.setActive(true);
    step();
    EXPECT_EQ(a.get<Touches>()->entered, std::vector<std::string>{"B"})
        << "showing an object inside another counts as entering";
    a.get<SphereTrigger>()->setEnabled(false);
    b.setPosition({5, 0.5f, 0});
    step();
    b.setPosition({0.8f, 0.5f, 0});
    step();
    EXPECT_EQ(a.get<Touches>()->entered.size(), 1u) << "a disabled volume is out of contacts";
    a.get<SphereTrigger>()->setEnabled(true);
    step();
    EXPECT_EQ(a.get<Touches>()->entered.size(), 2u) << "enabling inside an overlap enters";
}

TEST_F(PhysicsScene, PressReachesTheObjectUnderThePointerUnlessItsVolumeIsOff) {
    pointer.press = true;
    step();
    step();
    EXPECT_EQ(a.get<Touches>()->presses, 1);
    a.get<SphereTrigger>()->setEnabled(false);
    pointer.press = true;
    step();
    step();
    EXPECT_EQ(a.get<Touches>()->presses, 1) << "the ray passes a disabled volume to the ground";
    const auto hit = runtime.rayCastFromScreen({270, 480});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.name(), "Ground");
    // The box is 1 high and centred at -0.5, so its top face lies at 0 and faces up.
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
}

TEST_F(PhysicsScene, DestroyingItselfDuringItsOwnEnterIsSafe) {
    a.get<Touches>()->destroySelf = true;
    b.get<Touches>()->destroySelf = true;
    SceneObject c = sphere("C", {0.3f, 0.5f, 0.3f});
    c.get<Touches>()->destroySelf = true;
    // A and B are now 0.6 apart and C about 0.42 from each, all below 1.0, so three overlapping
    // pairs start in the same step, and each object destroys itself while the others still have
    // contacts with it.
    b.setPosition({0.6f, 0.5f, 0});
    step();
    step();
    EXPECT_FALSE(a.alive());
    EXPECT_FALSE(b.alive());
    EXPECT_FALSE(c.alive());
    for (int i = 0; i < 5; ++i) {
        step();
    }
    EXPECT_FALSE(runtime.rayCastFromScreen({270, 480})->object.name().empty());
}

// Only volumes marked since the last push are pushed again: every way a volume can change
// after it was placed must reach the physics world. Each change brings B, or its reach, onto A.
TEST_F(PhysicsScene, EveryChangeAfterAPushReachesThePhysicsWorld) {
    struct Case {
        const char* name;
        std::function<void(SpheresOnGround&, SceneObject holder)> change;
    };
    // B starts 5 from A and must come within the reach of both radii. Moving the holder or the
    // centre by -4.2 puts it at 0.8, shrinking x to a tenth puts it at 0.5, and a radius of 4.6 on
    // A gives a reach of 5.1.
    const Case cases[] = {
        {.name = "the parent moves",
         .change =
             [](SpheresOnGround&, SceneObject holder) {
                 holder.setPosition({-4.2f, 0, 0});
             }},
        {.name = "the parent shrinks along x",
         .change =
             [](SpheresOnGround&, SceneObject holder) {
                 holder.setLocalScale({0.1f, 1, 1});
             }},
        {.name = "the sphere grows",
         .change = [](SpheresOnGround& s,
                      SceneObject) { s.a.get<SphereTrigger>()->setRadius(4.6f); }},
        {.name = "the centre shifts",
         .change =
             [](SpheresOnGround& s, SceneObject) {
                 s.b.get<SphereTrigger>()->setCenter({-4.2f, 0, 0});
             }},
        {.name = "moved while off, then on",
         .change =
             [](SpheresOnGround& s, SceneObject) {
                 s.b.get<SphereTrigger>()->setEnabled(false);
                 s.step();
                 s.b.setPosition({0.8f, 0.5f, 0});
                 s.step();
                 s.b.get<SphereTrigger>()->setEnabled(true);
             }},
        {.name = "the parent moved while hidden, then shown",
         .change =
             [](SpheresOnGround& s, SceneObject holder) {
                 holder.setActive(false);
                 s.step();
                 holder.setPosition({-4.2f, 0, 0});
                 s.step();
                 holder.setActive(true);
             }},
        {.name = "a ray pushed a move, then it moved again",
         .change =
             [](SpheresOnGround& s, SceneObject) {
                 // At 3 B is still clear of A; the ray cast makes this move reach the physics
                 // world outside a step, so the next move has to mark the volume anew.
                 s.b.setPosition({3, 0.5f, 0});
                 const auto hit = s.runtime.rayCast({3, 5, 0}, {0, -1, 0});
                 EXPECT_TRUE(hit && hit->object.name() == "B");
                 s.b.setPosition({0.8f, 0.5f, 0});
             }},
    };
    for (const Case& c : cases) {
        SpheresOnGround s;
        SceneObject holder = s.runtime.scene().create("Holder");
        s.b.setParent(holder);
        // The first placement must be pushed before the change, otherwise the push of the new
        // volume would hide a change that failed to mark it.
        s.step();
        s.step();
        ASSERT_TRUE(s.a.get<Touches>()->entered.empty()) << c.name;
        c.change(s, holder);
        s.step();
        EXPECT_EQ(s.a.get<Touches>()->entered, std::vector<std::string>{"B"}) << c.name;
    }
}

}  // namespace
}  // namespace dw
