/*
 * Feeds small level texts through the real scene reader and compares the outcome with one expected
 * string per case. A scene file that lists levels/L.json is written once, then the level is
 * rewritten and read again for each case. A case either loads, and its solution is checked through
 * Autoplay, or throws a LoadError whose parts are joined for the comparison.
 */
#include <gtest/gtest.h>

#include "app/lib/Autoplay.h"
#include "app/lib/GameTypes.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/SceneFile.h"
#include "support/AppTestSupport.h"

namespace dw {
namespace {

using test_support::TempDataDir;

struct FieldCase {
    const char* level;     // the text of levels/L.json
    const char* expected;  // "file: pointer: message", or empty when the file is fine
};

// The fields a level file carries for its designer and for the check: the idea it teaches
// and its reference solution with the bend mark.
TEST(LevelFileFields, IdeaAndSolutionAreReadOrRefusedWithTheirPlace) {
    // Only the first case is accepted; the others each break one field. In the last, 1e39 is a
    // valid JSON number but beyond the largest float, about 3.4e38, and must be refused with its
    // place like any other value out of range.
    const FieldCase cases[] = {
        {.level = R"({"idea": "gather", "objects": [{"name": "L"}],
             "solution": {"trails": [{"leader": "Player1", "path": [[0, 0], [1, 1]]}],
                          "needsBentRoutes": true}})",
         .expected = ""},
        {.level = R"({"idea": 3, "objects": [{"name": "L"}]})",
         .expected = "levels/L.json: /idea: expected a short text"},
        {.level =
             R"({"objects": [{"name": "L"}], "solution": {"trails": [], "needsBentRoutes": "yes"}})",
         .expected = "levels/L.json: /solution/needsBentRoutes: expected true or false"},
        {.level = R"({"objects": [{"name": "L"}], "solution": {"trails": [], "bent": true}})",
         .expected = "levels/L.json: /solution/bent: unknown key \"bent\""},
        {.level = R"({"objects": [{"name": "L"}], "solution": {"trails": [{"leader": "Player1",
             "path": [[0, 0], [1]]}]}})",
         .expected =
             "levels/L.json: /solution/trails/0/path/1: expected a ground point [x, z], each a "
             "number from -10000 to 10000, got [1]"},
        {.level = R"({"objects": [{"name": "L"}], "solution": {"trails": [{"leader": "Player1",
             "path": [[0, 0], [0, 1e39]]}]}})",
         .expected =
             "levels/L.json: /solution/trails/0/path/1: expected a ground point [x, z], each a "
             "number from -10000 to 10000, got [0,1e+39]"},
    };
    TempDataDir scratch("level-fields");
    scratch.write("scenes/Game.json", R"({"levels": ["levels/L.json"], "objects": []})");
    for (const FieldCase& c : cases) {
        scratch.write("levels/L.json", c.level);
        // A fresh runtime and registry for each case, so nothing read earlier carries over.
        Runtime runtime;
        registerGameTypes(runtime.types());
        // Stays empty unless the read throws, which is why an accepted case expects an empty
        // string.
        std::string error;
        try {
            const SceneFile file =
                SceneFile::read(scratch.path(), "scenes/Game.json", runtime.types());
            const auto solution = Autoplay::solution(file, "L");
            // A failed ASSERT leaves the whole test, cases still to come included; the EXPECT on
            // the error text lets the loop go on.
            ASSERT_TRUE(solution);
            EXPECT_TRUE(solution->needsBentRoutes);
            ASSERT_EQ(solution->trails.size(), 1u);
            EXPECT_EQ(solution->trails[0].path.back(), Vec2(1, 1));
        } catch (const LoadError& refused) {
            error = refused.file + ": " + refused.pointer + ": " + refused.message;
        }
        EXPECT_EQ(error, c.expected) << c.level;
    }
}

}  // namespace
}  // namespace dw
