/*
 * Plays 150 rounds of the game from a scratch folder in which either the scene file or one level
 * file has been damaged at random. Each round writes a whole set of files, builds a new Runtime
 * and ends in one of two ways: a LoadError with a message, or forty frames played. An exception of
 * another type is not caught and fails the test. One generator runs through all rounds, so an
 * added or moved draw changes the damage in those that follow.
 */
#include <gtest/gtest.h>

#include <random>

#include "app/lib/GameTypes.h"
#include "app/lib/TextFile.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/SceneFile.h"
#include "support/AppTestSupport.h"

namespace dw {
namespace {

using test_support::TempDataDir;

// Damages a scene file the ways hands and disks do: a byte changed, a piece cut out or
// doubled, a value swapped for one of another type, the end lost.
std::string damaged(std::string text, std::mt19937& random) {
    // Picks an index from 0 to size - 1. For size 0 the upper bound is 0, because size - 1 would
    // wrap round to the largest size_t.
    auto anywhere = [&](std::size_t size) {
        return std::uniform_int_distribution<std::size_t>(0, size ? size - 1 : 0)(random);
    };
    const char* swaps[] = {"null", "\"x\"", "-1", "1e39", "[]", "{}", "true", "4294967296", "0.5"};
    switch (random() % 5) {
        case 0:
            text[anywhere(text.size())] = static_cast<char>(random() % 128);
            break;
        case 1: {
            const std::size_t at = anywhere(text.size());
            // Cuts 0 to 39 characters, fewer near the end since erase stops there; a draw of 0
            // leaves the text whole.
            text.erase(at, random() % 40);
            break;
        }
        case 2: {
            const std::size_t at = anywhere(text.size());
            text.insert(at, text.substr(anywhere(text.size()), random() % 60));
            break;
        }
        case 3: {
            // Replace one value after a colon.
            std::size_t colon = text.find(':', anywhere(text.size()));
            if (colon != std::string::npos) {
                // The value is taken to end at the first comma or closing bracket, even inside a
                // list: with null, ":[1, 2]" becomes ":null, 2]", which breaks the syntax as well
                // as the type. If none follows, replace runs to the end of the text.
                const std::size_t end = text.find_first_of(",}]", colon);
                text.replace(colon + 1, end - colon - 1, swaps[random() % std::size(swaps)]);
            }
            break;
        }
        default:
            text.resize(anywhere(text.size()));
            break;
    }
    return text;
}

TEST(SceneFileRobustness, DamagedFilesAreRefusedOrPlayedNeverCrashed) {
    const std::filesystem::path data = DRIFTWALK_SOURCE_DIR "/data";
    const std::string scene = readTextFile((data / "scenes/Game.json").string());
    const std::string level = readTextFile((data / "levels/Level04.json").string());
    TempDataDir scratch("robust");
    std::mt19937 random(12345);
    int refused = 0;
    int played = 0;
    for (int round = 0; round < 150; ++round) {
        // Rounds 0, 3, 6 and so on damage the scene, 50 in all; the other 100 damage the level.
        const bool damageScene = round % 3 == 0;
        scratch.write("scenes/Game.json", (damageScene ? damaged(scene, random) : scene));
        scratch.write("levels/Level04.json", damageScene ? level : damaged(level, random));
        for (const auto& other : std::filesystem::directory_iterator(data / "levels")) {
            const std::string name = "levels/" + other.path().filename().string();
            // Copying this one too would overwrite the damaged version written above.
            if (name != "levels/Level04.json") {
                scratch.write(name, readTextFile(other.path().string()));
            }
        }
        Runtime runtime;
        registerGameTypes(runtime.types());
        try {
            auto file = std::make_shared<SceneFile>(
                SceneFile::read(scratch.path(), "scenes/Game.json", runtime.types()));
            // The lambda holds its own share of the file, so the file lives as long as the build
            // function does.
            runtime.addScene("Game", [file](Runtime& rt) { file->build(rt.links()); });
            runtime.loadScene("Game");
            for (int frame = 0; frame < 40; ++frame) {
                runtime.frame(0.02f);
            }
            ++played;
        } catch (const LoadError& error) {
            EXPECT_FALSE(error.message.empty());
            ++refused;
        }
    }
    EXPECT_GT(refused, 50) << "most damage is caught by the loader";
    EXPECT_GT(played, 0) << "some damage leaves a file that still loads and plays";
}

}  // namespace
}  // namespace dw
