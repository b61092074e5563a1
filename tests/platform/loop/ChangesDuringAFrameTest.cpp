/*
 * A frame is driven through Runtime while an actor changes the world from inside a callback: it
 * instantiates, adds, destroys, requests a scene load or starts a delayed call. The fixture builds
 * a scene with an Actor and a Witness, and a test sets the actor's `when` and `act` before running
 * frames. Witnesses write their calls to a shared journal stamped with the frame number, and the
 * tables state in which frame a call must appear. Together the rows pin the order inside a frame:
 * fixed updates, contacts, updates, delayed calls, then removals and scene loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/loop/Runtime.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/TemplateDesc.h"
#include "platform/scene/VolumeComponent.h"

// What a behaviour's changes to the world do when it makes them from inside each call of a
// frame, as World.h promises: one table per kind of change.
namespace dw {
namespace {

// Shared by all tests of the process, so the fixture's constructor has to reset both of these.
std::vector<std::string> journal;
int frameNumber = 0;

// An entry looks like Made.create@1: object name, call, then the frame it came in.
void note(const std::string& what) {
    journal.push_back(what + "@" + std::to_string(frameNumber));
}

// Needs the whole entry to match, frame number included, so a call in the wrong frame counts as
// missing.
bool noted(const std::string& entry) {
    return std::find(journal.begin(), journal.end(), entry) != journal.end();
}

// Where in frame 1 the actor makes its change.
enum class Moment { FixedStep, Contact, Update, DelayedCall };

// Makes `act` once, at `when` of frame 1. Its trigger overlaps the witness's from the start,
// so the contact of frame 1's physics step is there to act from.
class Actor : public Behaviour {
public:
    Moment when = Moment::Update;
    // Has to be set before the first frame: calling an empty std::function throws.
    std::function<void(Actor&)> act;

    // A wait of zero started here comes due in the delayed pass of the same frame. Tests set
    // `when` after the fixture has loaded the scene, so this relies on start running in the first
    // frame and not during the load.
    void start() override {
        if (when == Moment::DelayedCall) {
            world().startDelayed(*this, 0.0f, [this] { once(); });
        }
    }
    void fixedUpdate() override {
        if (when == Moment::FixedStep) {
            once();
        }
    }
    void onTriggerEnter(SceneObject) override {
        if (when == Moment::Contact) {
            once();
        }
    }
    void update() override {
        if (when == Moment::Update) {
            once();
        }
    }

private:
    // fixedUpdate and update come again in later frames, and tests run up to ten of them; the flag
    // keeps the change to the first time. It is set before `act` runs, so a call back into the
    // actor from there could not repeat it.
    void once() {
        if (!acted_) {
            acted_ = true;
            act(*this);
        }
    }
    bool acted_ = false;
};

// Notes every call it gets, under its object's name.
class Witness : public Behaviour {
public:
    // The object's name is read at the time of the call, so one class serves the scene's Witness,
    // copies of Made and the object called Added.
    void onCreate() override { note(object().name() + ".create"); }
    void start() override { note(object().name() + ".start"); }
    void fixedUpdate() override { note(object().name() + ".fixed"); }
    void update() override { note(object().name() + ".update"); }
    void onTriggerEnter(SceneObject other) override {
        note(object().name() + ".enter:" + other.name());
    }
};

// An actor and a witness whose triggers overlap, one physics step per frame of 0.02 s.
struct ChangeDuringFrame : testing::Test {
    Runtime runtime;
    // Filled in by the builder of the Play scene, so it is null until loadScene has run at the end
    // of the constructor.
    Actor* actor = nullptr;
    SceneObject witness;

    ChangeDuringFrame() {
        // Must come before the scene is loaded, since loading may already write notes, and those
        // belong to frame 0.
        journal.clear();
        frameNumber = 0;
        // Registers the type under the name the template's components use, so that a copy can be
        // built with a Witness on it.
        runtime.types().add<Witness>("Witness");
        auto made = std::make_shared<TemplateDesc>();
        made->name = "Made";
        // Nested braces whose pairs start with a string become JSON objects, so components is an
        // object keyed by type name, not an array.
        made->description =
            Json{{"name", "Made"},
                 {"components", {{"Witness", Json::object()}, {"SphereTrigger", {{"radius", 1}}}}}};
        made->file = "test";
        made->pointer = "/templates/Made";
        // The builder holds its own shared pointer to the description, because it outlives this
        // constructor's local variable. It captures `this` to hand the actor and the witness to
        // the tests.
        runtime.addScene("Play", [this, made](Runtime& rt) {
            rt.links().addTemplate(Template{made});
            Scene& scene = rt.scene();
            // The actor is made before the witness and the tables rely on it: in the FixedStep row
            // of the destroy test, Witness.fixed@1 must come after the actor's change in the same
            // pass.
            SceneObject actorObject = scene.create("Actor");
            scene.add<SphereTrigger>(actorObject).radius = 1.0f;
            actor = &scene.add<Actor>(actorObject);
            witness = scene.create("Witness");
            scene.add<SphereTrigger>(witness).radius = 1.0f;
            scene.add<Witness>(witness);
        });
        // Holds neither actor nor witness, so a load of it leaves nothing of Play to be called.
        runtime.addScene("Other", [](Runtime& rt) { rt.scene().create("Elsewhere"); });
        runtime.loadScene("Play");
    }
    void frame() {
        // Counting up first makes the first frame number 1 and keeps 0 for what happened during
        // the load.
        ++frameNumber;
        runtime.frame(0.02f);
    }
};

// startFrame is where both start and the first update of the copy are expected; firstEnterFrame is
// where its trigger first meets the actor's.
struct InstantiateCase {
    const char* name;
    Moment when;
    int startFrame;
    int firstEnterFrame;
};

class InstantiateDuringFrame : public ChangeDuringFrame,
                               public testing::WithParamInterface<InstantiateCase> {};

// The copy appears at the origin, where its trigger overlaps the actor's, so a contact is due at
// the first physics step that knows it. Made during the fixed updates, it is in time for the step
// of frame 1; made during that step's contacts, it has to wait for frame 2.
TEST_P(InstantiateDuringFrame, CreatesAtOnceAndStartsInTheNextPassThatReachesTheCopy) {
    const InstantiateCase& row = GetParam();
    bool createdBeforeReturn = false;
    actor->when = row.when;
    actor->act = [&](Actor& self) {
        const Template made = runtime.findTemplate("Made");
        self.world().instantiate(made, Vec3{0.0f}, identityRotation());
        // Looks for the note straight after instantiate returns, which shows that onCreate ran
        // inside the call and not in a later pass.
        createdBeforeReturn = noted("Made.create@1");
    };
    frame();
    // The latest expectation of the table is frame 2, so two frames are enough.
    frame();

    EXPECT_TRUE(createdBeforeReturn);
    const std::string start = "@" + std::to_string(row.startFrame);
    EXPECT_TRUE(noted("Made.start" + start)) << "start in frame " << row.startFrame;
    EXPECT_TRUE(noted("Made.update" + start)) << "first update in frame " << row.startFrame;
    EXPECT_TRUE(noted("Made.enter:Actor@" + std::to_string(row.firstEnterFrame)))
        << "first contact in frame " << row.firstEnterFrame;
    // The second frame must not create the copy again.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Made.create@1"), 1);
}

// A fixed step's contacts come after its fixed updates; the update pass starts whatever is
// new before it walks; delayed calls run after it.
INSTANTIATE_TEST_SUITE_P(
    Moments, InstantiateDuringFrame,
    testing::Values(
        InstantiateCase{
            .name = "FixedStep", .when = Moment::FixedStep, .startFrame = 1, .firstEnterFrame = 1},
        InstantiateCase{
            .name = "Contact", .when = Moment::Contact, .startFrame = 1, .firstEnterFrame = 2},
        InstantiateCase{
            .name = "Update", .when = Moment::Update, .startFrame = 2, .firstEnterFrame = 2},
        InstantiateCase{.name = "DelayedCall",
                        .when = Moment::DelayedCall,
                        .startFrame = 2,
                        .firstEnterFrame = 2}),
    [](const auto& info) { return std::string(info.param.name); });

// There is no contact frame here, because the added object gets no trigger.
struct AddCase {
    const char* name;
    Moment when;
    int startFrame;
};

class AddComponentDuringFrame : public ChangeDuringFrame,
                                public testing::WithParamInterface<AddCase> {};

// The update pass starts new behaviours before it walks, so one added in the fixed step or a
// contact starts in frame 1. One added during the updates or the delayed calls has missed that and
// starts in frame 2.
TEST_P(AddComponentDuringFrame, AttachesAtOnceAndStartsInTheNextPass) {
    const AddCase& row = GetParam();
    actor->when = row.when;
    actor->act = [&](Actor& self) {
        // A fresh object, so that its notes under the name Added cannot be mixed up with the
        // witness's.
        SceneObject holder = runtime.scene().create("Added");
        self.world().add<Witness>(holder);
        EXPECT_NE(holder.get<Witness>(), nullptr) << "attached before add returns";
    };
    frame();
    frame();

    const std::string start = "@" + std::to_string(row.startFrame);
    EXPECT_TRUE(noted("Added.start" + start)) << "start in frame " << row.startFrame;
    EXPECT_TRUE(noted("Added.update" + start)) << "first update in frame " << row.startFrame;
    EXPECT_FALSE(noted("Added.create@1")) << "only a shown copy or a loaded scene is created";
}

INSTANTIATE_TEST_SUITE_P(
    Moments, AddComponentDuringFrame,
    testing::Values(AddCase{.name = "FixedStep", .when = Moment::FixedStep, .startFrame = 1},
                    AddCase{.name = "Contact", .when = Moment::Contact, .startFrame = 1},
                    AddCase{.name = "Update", .when = Moment::Update, .startFrame = 2},
                    AddCase{.name = "DelayedCall", .when = Moment::DelayedCall, .startFrame = 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The list is compared whole and in order, so an extra or swapped call fails as well.
struct DestroyCase {
    const char* name;
    Moment when;
    // The witness's calls of frame 1 that come after the destroy and still reach it.
    std::vector<std::string> stillReached;
};

class DestroyDuringFrame : public ChangeDuringFrame,
                           public testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyDuringFrame, KeepsTheObjectUntilTheEndOfTheFrame) {
    const DestroyCase& row = GetParam();
    // These start at the opposite of what is expected, so the test fails if the actor's change
    // never runs.
    bool aliveAfterDestroy = false;
    bool foundAfterDestroy = true;
    bool delayedRan = false;
    actor->when = row.when;
    actor->act = [&](Actor& self) {
        // A delayed call started from within the delayed pass would not be due before the next
        // frame, when the witness is gone. That row therefore starts none and expects delayedRan
        // to stay false.
        if (row.when != Moment::DelayedCall) {
            // Due in this frame's delayed pass, after the destroy.
            self.world().startDelayed(*witness.get<Witness>(), 0.0f, [&] { delayedRan = true; });
        }
        self.world().destroy(witness);
        // Destroying the same object twice in a frame is allowed and must change nothing.
        self.world().destroy(witness);
        // The handle still reports the object alive and active, while the lookup by name on the
        // next line must no longer find it.
        aliveAfterDestroy = witness.alive() && witness.active();
        foundAfterDestroy = runtime.scene().findByName("Witness").alive();
        // Drops what was noted before the destroy, so only the calls that still reach the witness
        // are left to compare.
        journal.clear();
    };
    frame();

    EXPECT_TRUE(aliveAfterDestroy);
    EXPECT_FALSE(foundAfterDestroy) << "lookups by name skip an object on its way out";
    EXPECT_EQ(journal, row.stillReached);
    EXPECT_EQ(delayedRan, row.when != Moment::DelayedCall);
    EXPECT_FALSE(witness.alive()) << "gone once the frame is over";
    // The journal is not cleared in between, so a further call to the witness would show up as an
    // extra entry.
    frame();
    EXPECT_TRUE(journal == row.stillReached) << "no call after the frame";
}

INSTANTIATE_TEST_SUITE_P(
    Moments, DestroyDuringFrame,
    testing::Values(
        DestroyCase{
            .name = "FixedStep",
            .when = Moment::FixedStep,
            .stillReached = {"Witness.fixed@1", "Witness.enter:Actor@1", "Witness.update@1"}},
        DestroyCase{.name = "Contact",
                    .when = Moment::Contact,
                    .stillReached = {"Witness.enter:Actor@1", "Witness.update@1"}},
        DestroyCase{.name = "Update", .when = Moment::Update, .stillReached = {"Witness.update@1"}},
        DestroyCase{.name = "DelayedCall", .when = Moment::DelayedCall, .stillReached = {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The rows need no expected values: the outcome is the same whichever moment the request is made
// in.
struct LoadCase {
    const char* name;
    Moment when;
};

class LoadDuringFrame : public ChangeDuringFrame, public testing::WithParamInterface<LoadCase> {};

// Play is requested first and Other second. Only Other may be loaded, and not before the frame is
// over.
TEST_P(LoadDuringFrame, LoadsTheLastRequestAtTheEndOfTheFrame) {
    const LoadCase& row = GetParam();
    int laterCalls = 0;
    actor->when = row.when;
    actor->act = [&](Actor& self) {
        // Far from due when the scene changes, so it is still waiting at that point; the count of
        // zero at the end shows that the load removed it.
        self.world().startDelayed(self, 5.0f, [] {});
        self.world().requestSceneLoad("Play");
        self.world().requestSceneLoad("Other");
        EXPECT_EQ(runtime.sceneName(), "Play") << "a request only records the name";
        // The witness's update must be noted after this, which proves that the pass went on after
        // the request.
        journal.clear();
    };
    // Due in frame 1's delayed pass, which comes after every moment of the table.
    runtime.startDelayed(*witness.get<Witness>(), 0.0f, [&] { ++laterCalls; });
    frame();

    EXPECT_EQ(runtime.sceneName(), "Other");
    // One load by the fixture and one at the end of this frame; loading both requested scenes
    // would give 3.
    EXPECT_EQ(runtime.sceneLoads(), 2);
    EXPECT_EQ(laterCalls, 0) << "no delayed call runs once a load is requested";
    if (row.when != Moment::DelayedCall) {
        EXPECT_TRUE(noted("Witness.update@1")) << "the rest of the frame runs as usual";
    }
    EXPECT_EQ(runtime.pendingDelayedCalls(), 0u)
        << "the load drops the delayed calls of the scene that went";
}

INSTANTIATE_TEST_SUITE_P(Moments, LoadDuringFrame,
                         testing::Values(LoadCase{.name = "FixedStep", .when = Moment::FixedStep},
                                         LoadCase{.name = "Contact", .when = Moment::Contact},
                                         LoadCase{.name = "Update", .when = Moment::Update}),
                         [](const auto& info) { return std::string(info.param.name); });

// runsInFrame counts from the first frame, in which the actor starts the call.
struct DelayedCase {
    const char* name;
    // Started from: the update pass (false) or another delayed call (true).
    bool fromDelayedCall;
    float seconds;
    int runsInFrame;
};

class DelayedDuringFrame : public ChangeDuringFrame,
                           public testing::WithParamInterface<DelayedCase> {};

// The outer call decides from which pass the wait begins, and the inner one records the frame it
// ran in.
TEST_P(DelayedDuringFrame, RunsAfterTheFrameStepsOnceItsTimeHasCome) {
    const DelayedCase& row = GetParam();
    // Stays 0 if the call never runs, which matches no row.
    int ranIn = 0;
    actor->when = row.fromDelayedCall ? Moment::DelayedCall : Moment::Update;
    actor->act = [&](Actor& self) {
        self.world().startDelayed(self, row.seconds, [&] { ranIn = frameNumber; });
    };
    // More frames than the latest row needs, so a call that comes late is reported with its frame
    // instead of as missing.
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    EXPECT_EQ(ranIn, row.runsInFrame);
}

// With frames of 0.02 s a wait of 0.04 s takes two of them: started in frame 1, it runs in frame
// 3, from either pass. A zero wait differs: from the update pass it still makes the delayed pass
// of frame 1, but from a delayed call it goes to frame 2. So a call that restarts itself with no
// wait runs once a frame and cannot keep the pass from ending.
INSTANTIATE_TEST_SUITE_P(Starts, DelayedDuringFrame,
                         testing::Values(DelayedCase{.name = "NoWaitFromUpdate",
                                                     .fromDelayedCall = false,
                                                     .seconds = 0.0f,
                                                     .runsInFrame = 1},
                                         DelayedCase{.name = "NoWaitFromDelayedCall",
                                                     .fromDelayedCall = true,
                                                     .seconds = 0.0f,
                                                     .runsInFrame = 2},
                                         DelayedCase{.name = "TwoFramesFromUpdate",
                                                     .fromDelayedCall = false,
                                                     .seconds = 0.04f,
                                                     .runsInFrame = 3},
                                         DelayedCase{.name = "TwoFramesFromDelayedCall",
                                                     .fromDelayedCall = true,
                                                     .seconds = 0.04f,
                                                     .runsInFrame = 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
