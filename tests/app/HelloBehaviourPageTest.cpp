/*
 * Holds the page docs/hello-behaviour.md to the real program. pageBlocks cuts the fenced blocks
 * out of the page: each cpp block must occur word for word in a source file, and the one json
 * block is parsed as a scene. PageScene loads that scene into a Runtime for two tests, one running
 * it as printed and one with a behaviour's name misspelt, which must be refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/lib/GameTypes.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/SceneFile.h"

namespace dw {
namespace {

// docs/hello-behaviour.md teaches how a behaviour is written by showing the real one; these
// tests keep the page and the code from drifting apart, as the README's examples are kept.

const std::filesystem::path kSource = DRIFTWALK_SOURCE_DIR;

// A file that cannot be opened gives an empty string, not an error; a missing page therefore shows
// up as too few blocks.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fenced blocks of the page marked with `language`, in page order.
std::vector<std::string> pageBlocks(const std::string& language) {
    const std::string page = readText(kSource / "docs/hello-behaviour.md");
    const std::string open = "```" + language + "\n";
    std::vector<std::string> blocks;
    for (std::size_t at = page.find(open); at != std::string::npos; at = page.find(open, at)) {
        at += open.size();
        // With no closing fence, end is npos: the block runs to the end of the page, and the next
        // find from npos ends the loop.
        const std::size_t end = page.find("```", at);
        blocks.push_back(page.substr(at, end - at));
        at = end;
    }
    return blocks;
}

TEST(HelloBehaviourPage, ShowsTheCodeAsItIsInTheSources) {
    const std::vector<std::string> blocks = pageBlocks("cpp");
    ASSERT_GE(blocks.size(), 4u) << "the header, the source, the names and the test";
    std::vector<std::string> sources;
    for (const char* folder : {"src", "tests"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource / folder)) {
            const auto extension = entry.path().extension();
            if (extension == ".h" || extension == ".cpp") {
                sources.push_back(readText(entry.path()));
            }
        }
    }
    for (const std::string& block : blocks) {
        bool found = false;
        for (const std::string& source : sources) {
            // The match is exact, so indentation and the block's last newline count, but an
            // excerpt of a file is enough.
            found = found || source.find(block) != std::string::npos;
        }
        EXPECT_TRUE(found) << "the page shows code that no source holds:\n" << block;
    }
}

struct PageScene {
    Runtime runtime;
    // The types must be registered before load(), since parsing the scene is given this type
    // registry.
    PageScene() { registerGameTypes(runtime.types()); }
    void load(const std::string& text) {
        // The builder lambda shares ownership of the file, so the file outlives this call for as
        // long as the builder is kept.
        auto file = std::make_shared<SceneFile>(
            SceneFile::parse("hello-behaviour.md", text, runtime.types()));
        runtime.addScene("Hello", [file](Runtime& rt) { file->build(rt.links()); });
        runtime.loadScene("Hello");
    }
};

TEST(HelloBehaviourPage, ItsSceneSpinsTheIconTwentyFiveDegreesASecond) {
    const std::vector<std::string> scenes = pageBlocks("json");
    ASSERT_EQ(scenes.size(), 1u);
    PageScene page;
    page.load(scenes[0]);
    SceneObject icon = page.runtime.scene().find("Icon");
    ASSERT_TRUE(icon.alive());
    // 50 frames of 0.02 s make one second; a turn of -25 degrees reads as 360 - 25 = 335.
    for (int frame = 0; frame < 50; ++frame) {
        page.runtime.frame(0.02f);
    }
    const Vec3 euler = eulerFromRotation(icon.rotation());
    EXPECT_NEAR(euler.z, 335.0f, 1e-2f) << "a second of physics steps turns it back 25 degrees";
    EXPECT_NEAR(euler.x, 0.0f, 1e-2f);
    EXPECT_NEAR(euler.y, 0.0f, 1e-2f);
}

TEST(HelloBehaviourPage, AMisspeltBehaviourInItsSceneIsRefusedByName) {
    std::string scene = pageBlocks("json").at(0);
    // 12 is the length of RotateIcon with its two quotes, so the new name replaces exactly the old
    // one.
    scene.replace(scene.find("\"RotateIcon\""), 12, "\"RotateIkon\"");
    PageScene page;
    try {
        page.load(scene);
        FAIL() << "a scene with an unknown behaviour loaded";
    } catch (const LoadError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("hello-behaviour.md"), std::string::npos) << message;
        EXPECT_NE(message.find("/objects/1/components"), std::string::npos) << message;
        EXPECT_NE(message.find("RotateIkon"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace dw
