/*
 * Takes scene text through parsing, building and loading, then checks the live objects or the
 * error text. Parsing reads the JSON against the types a runtime has registered; the scene's
 * builder later makes the objects through the links of the runtime that loads it. One behaviour
 * with fields of many kinds is the probe: its registered names are the keys the scenes use. The
 * fixture joins these steps for the tests that need one runtime, while the tests near the end take
 * them apart to load a file into another runtime than it was read for.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/loop/Runtime.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/VolumeComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace dw {
namespace {

// A behaviour with class-wide state, as the game's saved settings and slot paths have.
class Tally : public Behaviour {
public:
    // Shared by the whole process, so it outlasts runtimes and scenes; the fixture sets it back to
    // 0 for each test.
    static inline int created = 0;
    void onCreate() override { ++created; }
    void update() override { ++frames; }
    std::int32_t frames = 0;
    // The starting values differ from those the scenes set, so a field that was not written can be
    // told apart: count stays 1 rather than 3 or 7, label a blank rather than "Player".
    std::int32_t count = 1;
    float speed = 2.0f;
    std::string label = " ";
    bool flag = false;
    Vec3 offset{0.0f};
    SceneObject target;
    std::vector<SceneObject> targets;
    Template spawn;
    Ref<Label> text;
    std::vector<Vec2> points;
    void Poke() { ++pokes; }
    int pokes = 0;
};

// Has to run before text that names Tally is loaded, since an unknown component type or field name
// is an error. The counters frames, created and pokes are not registered and so cannot be set from
// a file.
void registerTally(TypeRegistry& types) {
    types.add<Tally>("Tally")
        .field("count", &Tally::count)
        .field("speed", &Tally::speed)
        .field("label", &Tally::label)
        .field("flag", &Tally::flag)
        .field("offset", &Tally::offset)
        .field("target", &Tally::target)
        .field("targets", &Tally::targets)
        .field("spawn", &Tally::spawn)
        .field("text", &Tally::text)
        .field("points", &Tally::points)
        .handler("Poke", &Tally::Poke);
}

struct SceneFiles : testing::Test {
    Runtime runtime;
    SceneFiles() {
        registerTally(runtime.types());
        Tally::created = 0;
    }
    void load(const std::string& text) {
        // A mistake found in parsing throws here, before the scene is registered. The builder
        // shares ownership of the parsed file, so the scene can be built again on a reload after
        // this function has returned.
        auto file =
            std::make_shared<SceneFile>(SceneFile::parse("test.json", text, runtime.types()));
        runtime.addScene("Test", [file](Runtime& rt) { file->build(rt.links()); });
        // Tests call this several times on one runtime, and each load is expected to put its scene
        // in place of the last.
        runtime.loadScene("Test");
    }
    // Gives the message as a value so that tables can compare it, with "no error" standing for
    // success. Exceptions of other types pass through and fail the test.
    std::string errorOf(const std::string& text) {
        try {
            load(text);
        } catch (const LoadError& error) {
            return error.what();
        }
        return "no error";
    }
};

// Two Tally components are placed here, one on Player1, hidden under the inactive Level, and one
// on BigDot, which is shown. Player1 also refers to itself by path and names the template Dot, so
// references, hidden objects and spawning share this one scene.
constexpr const char* kScene = R"({
  "templates": {
    "Dot": {"tag": "Dot", "components": {"Tally": {"count": 7, "speed": 1.5}},
            "children": [{"name": "Ring"}]}
  },
  "objects": [
    {"name": "Board", "components": {"Label": {"text": "hi"},
                                     "SphereTrigger": {"enabled": false, "radius": 2}}},
    {"name": "Level", "active": false, "children": [
      {"name": "Player1", "tag": "Player", "position": [1, 0, 2],
       "components": {"Tally": {"count": 3, "label": "Player", "flag": true,
                                "offset": [0, 1, 0], "target": "Board",
                                "targets": ["Board", "Level/Player1"], "spawn": "Dot",
                                "text": "Board"}}}
    ]},
    {"template": "Dot", "name": "BigDot", "position": [5, 0, 5],
     "components": {"Tally": {"speed": 9}}, "children": [{"name": "Extra"}]}
  ]
})";

TEST_F(SceneFiles, SetsFieldsAndResolvesReferences) {
    load(kScene);
    SceneObject player = runtime.scene().find("Level/Player1");
    ASSERT_TRUE(player.alive());
    Tally* tally = player.get<Tally>();
    ASSERT_NE(tally, nullptr);
    EXPECT_EQ(tally->count, 3);
    EXPECT_EQ(tally->label, "Player");
    EXPECT_TRUE(tally->flag);
    EXPECT_EQ(tally->offset, Vec3(0, 1, 0));
    EXPECT_EQ(tally->target, runtime.scene().find("Board"));
    ASSERT_EQ(tally->targets.size(), 2u);
    // The second path names the very object that holds the list, so a reference may point back at
    // its owner.
    EXPECT_EQ(tally->targets[1], player);
    EXPECT_EQ(tally->text->text, "hi");
    const auto* volume = runtime.scene().find("Board").get<SphereTrigger>();
    ASSERT_NE(volume, nullptr);
    EXPECT_FALSE(volume->enabled()) << "components may start switched off";
    EXPECT_EQ(volume->radius, 2.0f);
    EXPECT_EQ(player.tag(), "Player");
    EXPECT_EQ(player.position(), Vec3(1, 0, 2));
    EXPECT_FALSE(player.active()) << "hidden with its parent";
    EXPECT_EQ(Tally::created, 1) << "only shown objects are created";
    // Player1 becomes shown with its parent, and its Tally joins BigDot's, which was created at
    // load: 1 becomes 2.
    runtime.scene().find("Level").setActive(true);
    EXPECT_EQ(Tally::created, 2) << "showing an object creates its behaviours";
}

TEST_F(SceneFiles, TemplateInstancesTakeTheirOverrides) {
    load(kScene);
    SceneObject big = runtime.scene().find("BigDot");
    ASSERT_TRUE(big.alive());
    EXPECT_EQ(big.tag(), "Dot");
    // Overrides merge field by field: the instance gives speed 9 in place of 1.5 and leaves count
    // at 7.
    EXPECT_EQ(big.get<Tally>()->count, 7) << "kept from the template";
    EXPECT_EQ(big.get<Tally>()->speed, 9.0f) << "overridden by the instance";
    EXPECT_TRUE(runtime.scene().find("BigDot/Ring").alive());
    EXPECT_TRUE(runtime.scene().find("BigDot/Extra").alive());

    Tally* tally = runtime.scene().find("Level/Player1").get<Tally>();
    // Instantiating starts from the template itself, so BigDot's speed of 9 and its Extra child do
    // not appear.
    SceneObject made = runtime.instantiate(tally->spawn, {1, 2, 3}, rotationFromEuler({0, 90, 0}));
    EXPECT_EQ(made.name(), "Dot");
    EXPECT_EQ(made.position(), Vec3(1, 2, 3));
    EXPECT_NEAR((made.rotation() * Vec3{0, 0, 1}).x, 1.0f, 1e-5f);
    EXPECT_EQ(made.get<Tally>()->speed, 1.5f);
    EXPECT_EQ(made.children().size(), 1u);
}

TEST_F(SceneFiles, InstancesTakeTheNameOfTheNearestTemplateThatGivesOne) {
    // OnNamed builds on Named, so the layers apply from the far template to the near one and then
    // the instance: count goes 2, then 4; label goes "named", then "own" for the third object.
    // Plain gives no name anywhere, so its instance takes the template's key.
    load(R"({
      "templates": {
        "Named": {"name": "Given", "components": {"Tally": {"count": 2, "label": "named"}}},
        "OnNamed": {"template": "Named", "components": {"Tally": {"speed": 3, "count": 4}}},
        "Plain": {"components": {"Tally": {}}}
      },
      "objects": [
        {"template": "OnNamed"},
        {"template": "Plain"},
        {"template": "OnNamed", "name": "Own", "components": {"Tally": {"label": "own"}}},
        {"name": "Spawner", "components": {"Tally": {"spawn": "OnNamed"}}}
      ]
    })");
    SceneObject inherited = runtime.scene().find("Given");
    ASSERT_TRUE(inherited.alive()) << "named by the template under its template";
    EXPECT_EQ(inherited.get<Tally>()->count, 4) << "the nearer template's value wins";
    EXPECT_EQ(inherited.get<Tally>()->speed, 3.0f);
    EXPECT_EQ(inherited.get<Tally>()->label, "named");
    EXPECT_TRUE(runtime.scene().find("Plain").alive()) << "named after an unnamed template";
    SceneObject own = runtime.scene().find("Own");
    ASSERT_TRUE(own.alive());
    EXPECT_EQ(own.get<Tally>()->label, "own");
    EXPECT_EQ(own.get<Tally>()->count, 4);
    const Template spawn = runtime.scene().find("Spawner").get<Tally>()->spawn;
    // The same template placed in the file without a name became "Given"; here the key of the
    // template wins over the name it inherits.
    EXPECT_EQ(runtime.instantiate(spawn, {}, identityRotation()).name(), "OnNamed")
        << "an instance made at run time is named after the template it was made from";
}

TEST_F(SceneFiles, APointListFieldTakesGroundPointsInOrder) {
    load(
        R"({"objects": [{"name": "Trail", "components": {"Tally": {"points": [[0, -5], [2.5, 1], [0, 6]]}}}]})");
    const Tally* tally = runtime.scene().find("Trail").get<Tally>();
    ASSERT_NE(tally, nullptr);
    EXPECT_EQ(tally->points, (std::vector<Vec2>{{0.0f, -5.0f}, {2.5f, 1.0f}, {0.0f, 6.0f}}));
}

TEST_F(SceneFiles, ReloadRebuildsObjectsButKeepsClassWideState) {
    load(kScene);
    SceneObject before = runtime.scene().find("Board");
    before.get<Label>()->setText("changed");
    // The request is carried out by the frame that follows, so the old handle is checked after it.
    runtime.requestSceneLoad("Test");
    runtime.frame(0.01f);
    EXPECT_FALSE(before.alive()) << "handles of the old scene read as dead";
    SceneObject after = runtime.scene().find("Board");
    ASSERT_TRUE(after.alive());
    EXPECT_EQ(after.get<Label>()->text, "hi");
    // Each load creates BigDot's Tally and leaves Player1's hidden, so two loads give 2.
    EXPECT_EQ(Tally::created, 2) << "class-wide count survives the reload";
    EXPECT_EQ(runtime.sceneLoads(), 2);
}

TEST_F(SceneFiles, ReportsEachMistakeWithFilePointerAndExpectation) {
    struct Case {
        const char* scene;
        const char* message;
    };
    // Several numbers sit past a limit: 4294967296 is 2 to the 32nd and does not fit 32 bits;
    // 2147483647 does, but exceeds the field's own 1000; 1e39 is a valid double but too large for
    // a float, while 1e999 is too large even for a double. The cut-off text is 13 bytes long, so
    // the error names byte 14, just past its end.
    const Case cases[] = {
        {.scene = R"({"objects": [{"name": "A", "components": {"Nope": {}}}]})",
         .message = "test.json: /objects/0/components/Nope: unknown component type \"Nope\""},
        {.scene = R"({"objects": [{"components": {"Tally": {"cnt": 1}}}]})",
         .message = "test.json: /objects/0/components/Tally/cnt: unknown field \"cnt\" of Tally"},
        {.scene = R"({"objects": [{"components": {"Tally": {"count": 1.5}}}]})",
         .message =
             "test.json: /objects/0/components/Tally/count: expected a 32-bit integer, got 1.5"},
        {.scene = R"({"objects": [{"components": {"Tally": {"count": 4294967296}}}]})",
         .message = "test.json: /objects/0/components/Tally/count: expected a 32-bit integer, got "
                    "4294967296"},
        {.scene = R"({"objects": [{"components": {"Tally": {"flag": "yes"}}}]})",
         .message = "test.json: /objects/0/components/Tally/flag: expected a boolean, got \"yes\""},
        {.scene = R"({"objects": [{"components": {"Tally": {"target": "Missing/Thing"}}}]})",
         .message =
             "test.json: /objects/0/components/Tally/target: dangling reference: no object at path "
             "\"Missing/Thing\""},
        {.scene =
             R"({"objects": [{"name": "T"}, {"name": "T"}, {"components": {"Tally": {"target": "T"}}}]})",
         .message = "test.json: /objects/2/components/Tally/target: ambiguous reference: 2 objects "
                    "at path "
                    "\"T\"; names must be unique"},
        {.scene = R"({"objects": [{"name": "B"}, {"components": {"Tally": {"text": "B"}}}]})",
         .message = "test.json: /objects/1/components/Tally/text: object \"B\" carries no Label"},
        {.scene = R"({"objects": [{"template": "Nothing"}]})",
         .message = "test.json: /objects/0/template: unknown template \"Nothing\""},
        {.scene = R"({"objects": [{"name": "A", "colour": 1}]})",
         .message = "test.json: /objects/0/colour: unknown key \"colour\""},
        {.scene = R"({"objects": [{"components": {"Tally": {"points": [[0, 1], [2, "3"]]}}}]})",
         .message =
             "test.json: /objects/0/components/Tally/points/1: expected a point: an array of 2 "
             "numbers (x, z)"},
        {.scene = R"({"objects": [{"components": {"Tally": {"points": {"x": 1}}}}]})",
         .message = "test.json: /objects/0/components/Tally/points: expected an array of points, "
                    "each an array of 2 numbers"},
        {.scene = R"({"objects": [{"position": [1, 2]}]})",
         .message = "test.json: /objects/0/position: expected an array of 3 numbers, got [1,2]"},
        {.scene = R"({"objects": {}})",
         .message = "test.json: /objects: expected an array of object descriptions"},
        {.scene = R"([1, 2])",
         .message = "test.json: /: expected a JSON object at the top of the file"},
        {.scene = R"({"objects": [)",
         .message = "test.json: /objects/0: not valid JSON at byte 14 (parse error"},
        {.scene = R"({"objects": [{"position": [0, 1e999, 0]}]})",
         .message = "test.json: /objects/0/position/1: the number 1e999 is too large for a double"},
        {.scene = R"({"objects": [{"position": [0, 1e39, 0]}]})",
         .message =
             "test.json: /objects/0/position: expected an array of 3 numbers, got [0,1e+39,0]"},
        {.scene = R"({"objects": [{"components": {"ParticleBurst": {"count": 2147483647}}}]})",
         .message =
             "test.json: /objects/0/components/ParticleBurst/count: expected a whole number from 0 "
             "to 1000, got 2147483647"},
        {.scene = R"({"objects": [{"components": {"ParticleBurst": {"size": -1}}}]})",
         .message = "test.json: /objects/0/components/ParticleBurst/size: expected a number from 0 "
                    "to 100"},
        {.scene = R"({"objects": [{"components": {"Label": {"fontSize": 1e30}}}]})",
         .message =
             "test.json: /objects/0/components/Label/fontSize: expected a number from 0 to 1000"},
        {.scene = R"({"objects": [{"components": {"Camera": {"farClip": 1e300}}}]})",
         .message =
             "test.json: /objects/0/components/Camera/farClip: expected a number from -3.4e+38 to "
             "3.4e+38, got 1e+300"},
        {.scene =
             R"({"templates": {"A": {"children": [{"template": "B"}]}, "B": {"template": "A"}}})",
         .message = "test.json: /templates/B: template \"A\" contains itself"},
        {.scene = R"({"templates": {"A": {"template": "A"}}})",
         .message = "test.json: /templates/A: template \"A\" contains itself"},
    };
    // Children nested 200 deep: refused before building could run out of stack.
    std::string deep = R"({"objects": [)";
    // Each round opens one object and its children array; the second loop closes them in the same
    // number, so the text is valid JSON and only its depth, 200 against 64, is at fault.
    for (int i = 0; i < 200; ++i) {
        deep += R"({"children": [)";
    }
    for (int i = 0; i < 200; ++i) {
        deep += "]}";
    }
    deep += "]}";
    EXPECT_NE(errorOf(deep).find("objects nested deeper than 64"), std::string::npos)
        << errorOf(deep).substr(0, 200);
    for (const Case& c : cases) {
        // rfind from position 0 matches at the start or not at all, so each expected message is a
        // prefix and may stop short of parser wording.
        EXPECT_EQ(errorOf(c.scene).rfind(c.message, 0), 0u)
            << "scene: " << c.scene << "\n got: " << errorOf(c.scene);
    }
}

TEST_F(SceneFiles, PathsFindTheSameObjectsInSmallAndLargeLoads) {
    // A load with many references looks them up in an index of every path; one with few
    // walks the scene. Both must read each path alike, odd ones included.
    auto outcome = [this](const std::string& path, int otherReferences) {
        // These extra references all resolve; they are there to raise the number of references in
        // the load, not to be checked.
        std::string others;
        for (int i = 0; i < otherReferences; ++i) {
            others += std::string(i ? ", " : "") + "\"A/B\"";
        }
        // Probe, under A, holds the path being tried. Around it stand the odd names: an empty one,
        // one with a slash in it, and two siblings both called D.
        const std::string scene = R"({"objects": [
          {"name": "A", "children": [
            {"name": "Probe", "components": {"Tally": {"target": ")" +
                                  path + R"("}}},
            {"name": "B"}, {"name": ""}, {"name": "x/y", "children": [{"name": "C"}]},
            {"name": "D"}, {"name": "D"}]},
          {"name": "Others", "components": {"Tally": {"targets": [)" +
                                  others + R"(]}}}]})";
        const std::string error = errorOf(scene);
        if (error != "no error") {
            return error;
        }
        return "found " + runtime.scene().find("A/Probe").get<Tally>()->target.path();
    };
    struct Case {
        const char* path;
        const char* outcome;
    };
    // One slash at the end is dropped, so "A/B/" is "A/B" and "A//" is "A/", the child of A with
    // the empty name. A leading dot stands for the parent of the object that holds the reference,
    // here A. Other paths start at the top of the scene, so "B" is not found, and a name
    // containing a slash is out of reach, along with what lies under it.
    const Case cases[] = {
        {.path = "A/B", .outcome = "found A/B"},
        {.path = "A/B/", .outcome = "found A/B"},
        {.path = "A//", .outcome = "found A/"},
        {.path = "A/", .outcome = "found A"},
        {.path = "./B", .outcome = "found A/B"},
        {.path = ".", .outcome = "found A"},
        {.path = "./", .outcome = "found A"},
        {.path = "A/D",
         .outcome =
             "test.json: /objects/0/children/0/components/Tally/target: ambiguous reference: 2"},
        {.path = "A/x/y",
         .outcome = "test.json: /objects/0/children/0/components/Tally/target: dangling reference"},
        {.path = "A/x/y/C",
         .outcome = "test.json: /objects/0/children/0/components/Tally/target: dangling"},
        {.path = "",
         .outcome = "test.json: /objects/0/children/0/components/Tally/target: dangling reference"},
        {.path = "/",
         .outcome = "test.json: /objects/0/children/0/components/Tally/target: dangling reference"},
        {.path = "B",
         .outcome = "test.json: /objects/0/children/0/components/Tally/target: dangling reference"},
    };
    for (const Case& c : cases) {
        const std::string few = outcome(c.path, 0);
        EXPECT_EQ(few.rfind(c.outcome, 0), 0u) << "path \"" << c.path << "\": " << few;
        // Compared whole, not by prefix, so the two ways of looking up must agree down to the
        // error text.
        EXPECT_EQ(outcome(c.path, 100), few) << "path \"" << c.path << "\"";
    }
}

TEST_F(SceneFiles, ButtonsCallHandlersNamedInTheFile) {
    // A handler is named by the object's path, a slash, the component type, a dot and the
    // registered name.
    load(R"({"objects": [
      {"name": "Manager", "components": {"Tally": {}}},
      {"name": "Pause", "components": {"UiElement": {}, "Button": {"onClick": "Manager/Tally.Poke"}}}
    ]})");
    SceneObject pause = runtime.scene().find("Pause");
    pause.get<Button>()->click();
    EXPECT_EQ(runtime.scene().find("Manager").get<Tally>()->pokes, 1);
    // The wrong name is refused at load, before any click.
    EXPECT_NE(errorOf(R"({"objects": [{"name": "M", "components": {"Tally": {}}},
      {"components": {"Button": {"onClick": "M/Tally.Nope"}}}]})")
                  .find("no handler \"Nope\" on component type \"Tally\""),
              std::string::npos);
}

TEST(SceneFileTypes, AFileReadForOneRuntimeLoadsIntoAnotherByThatOnesTypes) {
    // Declared outside the block so that the file outlives the runtime and registry it was read
    // with.
    std::shared_ptr<SceneFile> file;
    {
        Runtime first;
        registerTally(first.types());
        file = std::make_shared<SceneFile>(SceneFile::parse("test.json", kScene, first.types()));
    }
    // The registry it was read against is gone; this one knows fewer of Tally's fields.
    Runtime second;
    second.types()
        .add<Tally>("Tally")
        .field("count", &Tally::count)
        .field("target", &Tally::target);
    second.addScene("Test", [file](Runtime& rt) { file->build(rt.links()); });
    second.loadScene("Test");
    const Tally* tally = second.scene().find("Level/Player1").get<Tally>();
    ASSERT_NE(tally, nullptr);
    EXPECT_EQ(tally->count, 3);
    EXPECT_EQ(tally->target, second.scene().find("Board"));
    EXPECT_EQ(tally->label, " ") << "a field this runtime does not know is left as it is";
}

TEST(SceneFileTypes, ARuntimeBuiltWhereTheFilesOwnOnceStoodStillUsesItsOwnTypes) {
    // Two runtimes at one address with as many types: only the registry's revision tells
    // them apart, and the file's decoded fields belong to the destroyed one.
    std::optional<Runtime> runtime;
    runtime.emplace();
    registerTally(runtime->types());
    const auto file =
        std::make_shared<SceneFile>(SceneFile::parse("test.json", kScene, runtime->types()));
    runtime.reset();
    // The optional keeps its value in its own storage, so reset and emplace put the second runtime
    // at the address of the first.
    runtime.emplace();
    runtime->types().add<Tally>("Tally").field("count", &Tally::count);
    runtime->addScene("Test", [file](Runtime& rt) { file->build(rt.links()); });
    runtime->loadScene("Test");
    const Tally* tally = runtime->scene().find("Level/Player1").get<Tally>();
    ASSERT_NE(tally, nullptr);
    EXPECT_EQ(tally->count, 3);
    EXPECT_EQ(tally->label, " ") << "set through the destroyed registry's fields";
}

TEST(AssetPaths, StayInsideTheDataFolder) {
    // One path climbs out at once, one is absolute, which would replace the folder when joined,
    // one enters levels and then climbs two steps to end in /tmp, and one is empty.
    const std::string bad[] = {"../secret.json", "/etc/passwd", "levels/../../x.json", ""};
    for (const std::string& path : bad) {
        EXPECT_THROW(assetPath("/tmp/data", path, "Game.json", "/levels/0"), LoadError) << path;
    }
    EXPECT_EQ(assetPath("/tmp/data", "levels/L1.json", "Game.json", "/levels/0"),
              std::filesystem::path("/tmp/data/levels/L1.json"));
}

}  // namespace
}  // namespace dw
