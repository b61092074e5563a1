/*
 * Tests the level generator by its kept levels and by the two measures that compare layouts. Small
 * seeded runs show that the thread count does not change the files, that the families give levels
 * which their own solutions win, and that near-copies are turned away. To be played, generated
 * levels are written into a copy of the shipped scene and handed to the level checker. Hand-built
 * layouts mark where the signature and the likeness test draw their lines, and bad ideas or
 * options must fail with a message.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <thread>

#include "app/lib/Commands.h"
#include "app/lib/Generator.h"
#include "app/lib/LevelCheck.h"
#include "app/lib/TextFile.h"
#include "support/AppTestSupport.h"

namespace dw {
namespace {

using test_support::TempDataDir;

const std::filesystem::path kData = DRIFTWALK_SOURCE_DIR "/data";

// The fixed seed makes the draws repeat from run to run; a test that wants others changes it in
// the returned options.
GenerateOptions small(std::vector<std::string> ideas, int count, int threads) {
    GenerateOptions options;
    options.seed = 2027;
    options.count = count;
    options.ideas = std::move(ideas);
    options.threads = threads;
    // Enough search for these families, little enough for a debug build under sanitizers.
    options.solverCandidates = 80;
    options.solverSamples = 8;
    options.attemptsPerLevel = 20;
    return options;
}

// The shipped scene with the given level files as its whole level list (entry 0 repeats 1).
std::filesystem::path assetsWith(const TempDataDir& scratch,
                                 const std::vector<GeneratedLevel>& levels) {
    nlohmann::json scene =
        nlohmann::json::parse(readTextFile((kData / "scenes/Game.json").string()));
    nlohmann::json files = nlohmann::json::array();
    // The list must not be empty, as front() is read here. Levels A and B give the entries A, A,
    // B, so entry n is the n-th level and entry 0 is a repeat.
    nlohmann::json entries = nlohmann::json::array({levels.front().name});
    for (const GeneratedLevel& level : levels) {
        scratch.write("assets/levels/" + level.name + ".json", level.file.dump(1));
        files.push_back("levels/" + level.name + ".json");
        entries.push_back(level.name);
    }
    scene["levels"] = files;
    for (auto& object : scene["objects"]) {
        if (object["name"] == "Manager") {
            auto& manager = object["components"]["ManagerLevels"];
            manager["levels"] = entries;
            // Entry 0 is extra, so the number of levels is also the index of the last entry: two
            // levels make entries 0 to 2.
            manager["lastLevel"] = levels.size();
            manager["nextCircleLevel"] = 1;
        }
    }
    scratch.write("assets/scenes/Game.json", scene.dump(1));
    return scratch.path() / "assets";
}

TEST(Generator, TheSameSeedWritesTheSameFilesOnAnyNumberOfThreads) {
    const GenerateSummary one = generateLevels(small({"crossing", "head-on"}, 2, 1), kData);
    const GenerateSummary four = generateLevels(small({"crossing", "head-on"}, 2, 4), kData);
    ASSERT_EQ(one.kept.size(), 2u);
    ASSERT_EQ(four.kept.size(), 2u);
    // Whole files are compared as text, so a difference in any field or number would show, not
    // just one in the layout.
    for (std::size_t i = 0; i < one.kept.size(); ++i) {
        EXPECT_EQ(one.kept[i].file.dump(1), four.kept[i].file.dump(1)) << one.kept[i].name;
    }
    GenerateOptions other = small({"crossing", "head-on"}, 1, 2);
    other.seed = 2028;
    const GenerateSummary reseeded = generateLevels(other, kData);
    ASSERT_FALSE(reseeded.kept.empty());
    EXPECT_NE(reseeded.kept[0].signature, one.kept[0].signature) << "another seed, another level";
}

TEST(Generator, EveryFamilysKeptLevelsWinWithTheirSolutionAndKeepTheirBendClaim) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "hundreds of solved games: the plain build's run covers it, and the same-seed "
                    "test runs the generator under the sanitizers";
#endif
    std::vector<std::string> names;
    for (const IdeaFamily& family : ideaFamilies()) {
        names.push_back(family.name);
    }
    // A level of each family, drawn until one is won (the test's small search budget loses
    // some draws of the hardest families).
    // The families side by side, one thread each.
    std::vector<GenerateSummary> each(names.size());
    // Each thread writes only its own element of a vector that is already at full size, so no lock
    // is needed. The index is captured by value because the loop goes on changing it while the
    // threads run.
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < names.size(); ++i) {
        workers.emplace_back([&, i] {
            GenerateOptions options = small({names[i]}, 1, 1);
            // Every run keeps a single level, so each family starts at its own number; the levels
            // are later written to one folder under their names.
            options.firstNumber = static_cast<int>(i) + 1;
            each[i] = generateLevels(options, kData);
        });
    }
    // All threads must be joined before the results are read, and before the vector is destroyed:
    // a thread still joinable would end the program.
    for (std::thread& worker : workers) {
        worker.join();
    }
    GenerateSummary summary;
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(each[i].kept.size(), 1u) << names[i];
        summary.kept.push_back(std::move(each[i].kept.front()));
    }

    std::set<std::string> signatures;
    std::set<std::string> families;
    for (const GeneratedLevel& level : summary.kept) {
        EXPECT_TRUE(signatures.insert(level.signature).second) << level.name << " repeats a layout";
        families.insert(level.family);
        EXPECT_EQ(level.file["idea"], ideaFamilyNamed(level.family)->idea);
        const auto leaders = level.layout.slots.size();
        EXPECT_GE(leaders, 1u);
        EXPECT_LE(leaders, 4u);
        EXPECT_EQ(level.file["solution"]["trails"].size(), leaders) << level.name;
    }
    EXPECT_EQ(families.size(), names.size()) << "every family gave a level";

    // Played as check plays a shipped level: the solution wins and the bend claim holds.
    TempDataDir scratch("generated");
    const LevelCheck check(scratch.path() / "play", assetsWith(scratch, summary.kept));
    for (std::size_t i = 0; i < summary.kept.size(); ++i) {
        const GeneratedLevel& level = summary.kept[i];
        // Entry 0 only repeats the first level, so level i of the list is entry i + 1.
        const LevelVerdict verdict = check.check(static_cast<int>(i) + 1);
        EXPECT_TRUE(verdict.passed())
            << level.name << " (" << level.family
            << "): " << (verdict.problems.empty() ? "" : verdict.problems.front());
        EXPECT_EQ(level.file["solution"]["needsBentRoutes"].get<bool>(),
                  ideaFamilyNamed(level.family)->bent)
            << level.name;
    }
}

TEST(Generator, LayoutsThatRoundToTheSameHalfUnitShareASignature) {
    const LevelLayout base{
        {{.slot = 1, .leader = {0, -5.5f}, .house = {0, 7}, .stickmen = {{1, 0}}}}};
    LevelLayout nudged = base;
    // Counted in half units 0.1 is 0.2, which rounds to 0, the same as the leader's place before.
    nudged.slots[0].leader.x += 0.1f;
    LevelLayout moved = base;
    moved.slots[0].stickmen[0].x = -1;
    LevelLayout reordered{
        {{.slot = 1, .leader = {0, -5.5f}, .house = {0, 7}, .stickmen = {{1, 0}, {-1, 2}}}}};
    LevelLayout reversed = reordered;
    // The same two spots in another order: the signature must not depend on how the stickmen are
    // listed.
    std::swap(reversed.slots[0].stickmen[0], reversed.slots[0].stickmen[1]);
    EXPECT_EQ(layoutSignature(base), layoutSignature(nudged));
    EXPECT_NE(layoutSignature(base), layoutSignature(moved));
    EXPECT_EQ(layoutSignature(reordered), layoutSignature(reversed));
}

TEST(Generator, ALayoutLooksLikeItsNearCopiesButNotItsRealVariants) {
    // Not its own mirror image, so that only the mirrored case matches through the mirror.
    const LevelLayout base{{
        {.slot = 1, .leader = {-2, -5.5f}, .house = {2, 7.5f}, .stickmen = {{-3, 0}, {0, 3}}},
        {.slot = 2, .leader = {3.5f, -4}, .house = {-1, 7}, .stickmen = {{3, 1}}},
    }};
    // Each case starts from a fresh copy of base, so changes do not add up from one row to the
    // next.
    const auto changed = [&base](auto change) {
        LevelLayout layout = base;
        change(layout);
        return layout;
    };
    const struct {
        const char* what;
        LevelLayout layout;
        bool alike;
    } cases[] = {
        {.what = "every figure moved by 0.9",
         .layout = changed([](LevelLayout& l) {
             for (SlotLayout2d& slot : l.slots) {
                 slot.leader.x += 0.9f;
                 slot.house.y -= 0.9f;
                 for (Vec2& spot : slot.stickmen) {
                     // 0.6 on both axes moves a stickman by about 0.85, close to the 0.9 of the
                     // leaders and houses.
                     spot.x -= 0.6f;
                     spot.y += 0.6f;
                 }
             }
         }),
         .alike = true},
        {.what = "mirrored left to right, slots renumbered",
         .layout = changed([](LevelLayout& l) {
             for (SlotLayout2d& slot : l.slots) {
                 // 3 - slot turns 1 into 2 and 2 into 1; the swap below then puts the slots back
                 // in order of their numbers.
                 slot.slot = 3 - slot.slot;
                 slot.leader.x = -slot.leader.x;
                 slot.house.x = -slot.house.x;
                 for (Vec2& spot : slot.stickmen) {
                     spot.x = -spot.x;
                 }
             }
             std::swap(l.slots[0], l.slots[1]);
         }),
         .alike = true},
        {.what = "one stickman more",
         .layout = changed([](LevelLayout& l) {
             l.slots[1].stickmen.push_back({3, 4});
         }),
         .alike = true},
        {.what = "two stickmen more",
         .layout = changed([](LevelLayout& l) {
             l.slots[1].stickmen.push_back({3, 4});
             // One more in each slot adds up to two, so the allowance of one extra stickman covers
             // the whole layout and not each slot.
             l.slots[0].stickmen.push_back({-3, 5});
         }),
         .alike = false},
        {.what = "one stickman two units along",
         .layout = changed([](LevelLayout& l) { l.slots[0].stickmen[1].y += 2.0f; }),
         .alike = true},
        {.what = "two stickmen two units along",
         .layout = changed([](LevelLayout& l) {
             l.slots[0].stickmen[0].y += 2.0f;
             // Moving one stickman from (0, 3) to (0, 5) was still alike in the row before; the
             // second one moved makes the difference.
             l.slots[0].stickmen[1].y += 2.0f;
         }),
         .alike = false},
        {.what = "a house 1.6 to the side",
         .layout = changed([](LevelLayout& l) { l.slots[1].house.x += 1.6f; }),
         .alike = false},
        {.what = "the two slots' stickmen traded",
         .layout =
             changed([](LevelLayout& l) { std::swap(l.slots[0].stickmen, l.slots[1].stickmen); }),
         .alike = false},
        {.what = "a third leader",
         .layout = changed([](LevelLayout& l) {
             l.slots.push_back({.slot = 3, .leader = {0, -5}, .house = {0, 7}, .stickmen = {}});
         }),
         .alike = false},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(layoutsLookAlike(base, each.layout), each.alike) << each.what;
        // Likeness has to hold both ways, or the verdict on a pair would hang on which of them was
        // drawn first.
        EXPECT_EQ(layoutsLookAlike(each.layout, base), each.alike) << each.what << ", turned round";
    }
    // The near-copy the half-unit signature let through: it rounds to other half units.
    EXPECT_NE(layoutSignature(base), layoutSignature(cases[0].layout));
}

TEST(Generator, NoKeptLevelLooksLikeAnotherEvenInAFamilyOfFewLayouts) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "hundreds of solved games: the plain build's run covers it, and the same-seed "
                    "test runs the generator under the sanitizers";
#endif
    // Few figures, little room to move them: most draws of this family look like a kept one.
    const GenerateSummary summary = generateLevels(small({"house-in-the-way"}, 3, 0), kData);
    ASSERT_EQ(summary.kept.size(), 3u);
    // At least one draw must have been turned away; otherwise the pairs below could differ by luck
    // and prove nothing about the filter.
    EXPECT_GT(summary.sameLayout, 0) << "some draws were near-copies";
    for (std::size_t i = 0; i < summary.kept.size(); ++i) {
        // Starting j after i takes each pair once and never a level with itself: three levels give
        // three pairs.
        for (std::size_t j = i + 1; j < summary.kept.size(); ++j) {
            EXPECT_FALSE(layoutsLookAlike(summary.kept[i].layout, summary.kept[j].layout))
                << summary.kept[i].name << " and " << summary.kept[j].name;
        }
    }
}

TEST(Generator, AnUnknownIdeaIsRefusedWithTheFamiliesNamed) {
    try {
        generateLevels(small({"sideways"}, 1, 1), kData);
        // FAIL is reached only if nothing was thrown. An exception of another type is not caught
        // below and fails the test as well.
        FAIL() << "expected the idea to be refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("\"sideways\""), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("head-on"), std::string::npos);
    }
}

TEST(GenerateCommand, BadInputExitsWithOneAndSaysWhatIsWrong) {
    TempDataDir scratch("generate-bad");
    const struct {
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {.args = {"--seed", "1", "--count", "1"}, .said = "generate needs --out DIR"},
        {.args = {"--count", "1", "--idea", "sideways", "--out", scratch.path().string()},
         .said = "no idea family named \"sideways\""},
    };
    for (const auto& each : cases) {
        std::vector<std::string> args{"driftwalk", "--assets", kData.string(), "generate"};
        args.insert(args.end(), each.args.begin(), each.args.end());
        testing::internal::CaptureStderr();
        const int code = test_support::runWith(args, runCommandLine);
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1) << error;
        EXPECT_NE(error.find(each.said), std::string::npos) << error;
    }
    // The second case names this folder as its --out, so a refused idea must leave it empty.
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path())) << "nothing written";
}

}  // namespace
}  // namespace dw
