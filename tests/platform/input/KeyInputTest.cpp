#include <gtest/gtest.h>

#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInput.h"

namespace dw {
namespace {

// Plays a script of key steps and records, frame by frame, what one key did.
struct KeyFrames {
    std::vector<std::string> frames;

    KeyFrames(const std::string& script, const std::string& key) {
        ScriptedInput input = ScriptedInput::parse(script);
        InputState state;
        while (!input.finished()) {
            state.beginFrame();
            input.poll(state);
            frames.push_back(std::string(state.keyDown(key) ? "down " : "") +
                             (state.key(key) ? "held " : "") + (state.keyUp(key) ? "up" : ""));
        }
    }
};

TEST(ScriptedKeys, AKeyHeldAcrossAWaitStaysHeldUntilItsUpStep) {
    // The step after a wait comes in the wait's last frame.
    const KeyFrames w(R"({"frame_dt": 0.1, "steps": [
        {"key_down": "W"}, {"wait": 0.4}, {"key_up": "W"}, {"wait": 0.2}]})",
                      "W");
    EXPECT_EQ(w.frames, (std::vector<std::string>{"down held ", "held ", "held ", "up", ""}));
}

TEST(ScriptedKeys, DownAndUpInOneFrameCountAsAPressOfThatFrame) {
    const KeyFrames c(R"({"frame_dt": 0.1, "steps": [
        {"wait": 0.2}, {"key_down": "C"}, {"key_up": "C"}, {"wait": 0.2}]})",
                      "C");
    EXPECT_EQ(c.frames, (std::vector<std::string>{"", "down up", ""}));
}

TEST(ScriptedKeys, EveryKeyTheGameKnowsIsAcceptedAndAnUnknownOneIsAScriptError) {
    for (const char* name : {"A", "Q", "Z", "Space", "LeftShift", "RightShift", "Up", "Down",
                             "Left", "Right", "Escape"}) {
        EXPECT_NO_THROW(
            ScriptedInput::parse(std::string(R"({"steps": [{"key_down": ")") + name + R"("}]})"))
            << name;
    }
    struct Case {
        const char* script;
        const char* pointer;
    };
    const Case cases[] = {
        {.script = R"({"steps": [{"key_down": "Shift"}]})", .pointer = "/steps/0/key_down"},
        {.script = R"({"steps": [{"wait": 1}, {"key_up": "w"}]})", .pointer = "/steps/1/key_up"},
        {.script = R"({"steps": [{"key_down": "F1"}]})", .pointer = "/steps/0/key_down"},
        {.script = R"({"steps": [{"key_down": ""}]})", .pointer = "/steps/0/key_down"},
    };
    for (const Case& c : cases) {
        try {
            ScriptedInput::parse(c.script);
            ADD_FAILURE() << c.script << " was accepted";
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.pointer, c.pointer) << error.what();
        }
    }
}

TEST(NamedAxes, LettersAndArrowsMakeTheStandardAxes) {
    struct Case {
        std::vector<std::string> held;
        float horizontal;
        float vertical;
    };
    const Case cases[] = {
        {.held = {}, .horizontal = 0.0f, .vertical = 0.0f},
        {.held = {"D"}, .horizontal = 1.0f, .vertical = 0.0f},
        {.held = {"Left"}, .horizontal = -1.0f, .vertical = 0.0f},
        {.held = {"W"}, .horizontal = 0.0f, .vertical = 1.0f},
        {.held = {"Down"}, .horizontal = 0.0f, .vertical = -1.0f},
        {.held = {"A", "D"}, .horizontal = 0.0f, .vertical = 0.0f},
        {.held = {"Right", "D", "Up"}, .horizontal = 1.0f, .vertical = 1.0f},
        {.held = {"Q", "Space"}, .horizontal = 0.0f, .vertical = 0.0f},
    };
    for (const Case& c : cases) {
        InputState state;
        for (const std::string& key : c.held) {
            state.pressKey(key);
        }
        EXPECT_EQ(state.axis("Horizontal"), c.horizontal) << testing::PrintToString(c.held);
        EXPECT_EQ(state.axis("Vertical"), c.vertical) << testing::PrintToString(c.held);
    }
}

TEST(NamedAxes, AreDataThatASceneCanReplace) {
    InputState state;
    state.axes = {{"Turn", {"Q"}, {"E"}}};
    state.pressKey("E");
    state.pressKey("D");
    EXPECT_EQ(state.axis("Turn"), 1.0f);
    EXPECT_EQ(state.axis("Horizontal"), 0.0f) << "no longer an axis";
}

TEST(SdlKeys, EveryKeyNameMapsToItsKeyAndBack) {
    for (const char* name : {"A", "M", "Z", "Space", "LeftShift", "RightShift", "Up", "Down",
                             "Left", "Right", "Escape"}) {
        const SDL_Keycode code = SdlInput::keyCode(name);
        ASSERT_NE(code, SDLK_UNKNOWN) << name;
        EXPECT_STREQ(SdlInput::keyName(code), name);
    }
    EXPECT_EQ(SdlInput::keyCode("Shift"), SDLK_UNKNOWN);
}

}  // namespace
}  // namespace dw
