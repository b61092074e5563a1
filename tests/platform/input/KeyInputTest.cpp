/*
 * Checks keyboard input from three sides: key steps played from a JSON script, the mapping between
 * keys, names and SDL codes, and the state kept per frame. InputState is where these meet: scripts
 * and tests press and release keys on it, and it answers whether a key went down, is held or came
 * up, and what value an axis has. A frame starts with beginFrame, and the key events that follow
 * count towards that frame. The script tests go through KeyFrames, which turns a whole script into
 * one short string per frame.
 */
#include <set>

#include <gtest/gtest.h>

#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInput.h"

namespace dw {
namespace {

// Plays a script of key steps and records, frame by frame, what one key did.
struct KeyFrames {
    std::vector<std::string> frames;

    // Runs the script to its end. beginFrame has to come before poll, because it clears the
    // previous frame's down and up marks and would otherwise wipe the ones poll just made. The
    // words keep their trailing spaces, so a frame reads "down held ", "held ", "down up", "up" or
    // is empty.
    KeyFrames(const std::string& script, Key key) {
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
                      Key::W);
    // After n frames of 0.1 the script has run for n * 0.1. The release is due at 0.4 and so falls
    // in the fourth frame, and the script ends at 0.6 with the sixth.
    EXPECT_EQ(w.frames, (std::vector<std::string>{"down held ", "held ", "held ", "up", "", ""}));
}

TEST(ScriptedKeys, DownAndUpInOneFrameCountAsAPressOfThatFrame) {
    const KeyFrames c(R"({"frame_dt": 0.1, "steps": [
        {"wait": 0.2}, {"key_down": "C"}, {"key_up": "C"}, {"wait": 0.2}]})",
                      Key::C);
    // Both steps are due at 0.2, in the second frame. The key is no longer held when the frame is
    // read, yet the press and the release are both still reported.
    EXPECT_EQ(c.frames, (std::vector<std::string>{"", "down up", "", ""}));
}

TEST(ScriptedKeys, EveryKeyTheGameKnowsIsAcceptedAndAnUnknownOneIsAScriptError) {
    // The names are part of the script format: spelled out here, not taken from the game.
    for (const char* name : {"A", "Q", "Z", "Space", "LeftShift", "RightShift", "Up", "Down",
                             "Left", "Right", "Escape"}) {
        EXPECT_NO_THROW(
            ScriptedInput::parse(std::string(R"({"steps": [{"key_down": ")") + name + R"("}]})"))
            << name;
    }
    struct Case {
        const char* script;
        const char* pointer;
        const char* message;
    };
    const char* const expected = "expected a letter A to Z, Space, LeftShift, RightShift";
    // The pointer gives the path to the faulty value with steps counted from 0, so an error in the
    // second step is under /steps/1. Names are case-sensitive: "w" is refused although "W" is a
    // key.
    const Case cases[] = {
        {.script = R"({"steps": [{"key_down": "Shift"}]})",
         .pointer = "/steps/0/key_down",
         .message = "unknown key \"Shift\""},
        {.script = R"({"steps": [{"wait": 1}, {"key_up": "w"}]})",
         .pointer = "/steps/1/key_up",
         .message = expected},
        {.script = R"({"steps": [{"key_down": "F1"}]})",
         .pointer = "/steps/0/key_down",
         .message = expected},
        {.script = R"({"steps": [{"key_down": ""}]})",
         .pointer = "/steps/0/key_down",
         .message = "a non-empty string"},
    };
    for (const Case& c : cases) {
        try {
            ScriptedInput::parse(c.script);
            // Reached only when parse did not throw, which would otherwise let a wrongly accepted
            // script pass unnoticed.
            ADD_FAILURE() << c.script << " was accepted";
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.pointer, c.pointer) << error.what();
            // Looks for the expected words anywhere in the message, so the text around them may
            // change.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(NamedAxes, LettersAndArrowsMakeTheStandardAxes) {
    struct Case {
        std::vector<Key> held;
        float horizontal;
        float vertical;
    };
    // Opposite keys cancel out, as A and D do. Two keys for the same direction do not add up:
    // Right and D together still give 1 and not 2.
    const Case cases[] = {
        {.held = {}, .horizontal = 0.0f, .vertical = 0.0f},
        {.held = {Key::D}, .horizontal = 1.0f, .vertical = 0.0f},
        {.held = {Key::Left}, .horizontal = -1.0f, .vertical = 0.0f},
        {.held = {Key::W}, .horizontal = 0.0f, .vertical = 1.0f},
        {.held = {Key::Down}, .horizontal = 0.0f, .vertical = -1.0f},
        {.held = {Key::A, Key::D}, .horizontal = 0.0f, .vertical = 0.0f},
        {.held = {Key::Right, Key::D, Key::Up}, .horizontal = 1.0f, .vertical = 1.0f},
        {.held = {Key::Q, Key::Space}, .horizontal = 0.0f, .vertical = 0.0f},
    };
    for (const Case& c : cases) {
        InputState state;
        for (Key key : c.held) {
            state.pressKey(key);
        }
        EXPECT_EQ(state.axis("Horizontal"), c.horizontal) << testing::PrintToString(c.held);
        EXPECT_EQ(state.axis("Vertical"), c.vertical) << testing::PrintToString(c.held);
    }
}

TEST(NamedAxes, AreDataThatASceneCanReplace) {
    InputState state;
    // Assigning the list drops the standard axes. The first key set pulls towards -1 and the
    // second towards +1, so E gives 1.
    state.axes = {{"Turn", keySet({Key::Q}), keySet({Key::E})}};
    state.pressKey(Key::E);
    // D would move the standard Horizontal axis, so the 0 below shows that the axis is gone and
    // not merely idle.
    state.pressKey(Key::D);
    EXPECT_EQ(state.axis("Turn"), 1.0f);
    EXPECT_EQ(state.axis("Horizontal"), 0.0f) << "no longer an axis";
}

TEST(SdlKeys, EveryKeyMapsToItsSdlKeyAndBack) {
    for (Key key : allKeys()) {
        const SDL_Keycode code = SdlInput::keyCode(key);
        // Checked before the way back, because a key without an SDL code has nothing to look up.
        ASSERT_NE(code, SDLK_UNKNOWN) << keyName(key);
        EXPECT_EQ(SdlInput::keyOf(code), key) << keyName(key);
    }
    EXPECT_EQ(SdlInput::keyOf(SDLK_F1), std::nullopt) << "a key the game does not use";
}

TEST(KeyNames, EveryKeyHasOneNameAndOnlyThoseNamesAreKeys) {
    std::set<std::string> names;
    for (Key key : allKeys()) {
        // Going from key to name and back must return the same key, so no two keys can share a
        // name.
        EXPECT_EQ(keyNamed(keyName(key)), key) << keyName(key);
        names.insert(keyName(key));
    }
    // The set drops duplicates, so reaching kKeyCount takes that many different names.
    EXPECT_EQ(names.size(), kKeyCount);
    // Near misses: lookup does not ignore case, shorten names or match a part of one.
    for (const char* unknown : {"", "a", "Shift", "Esc", "AA", "F1", "space"}) {
        EXPECT_EQ(keyNamed(unknown), std::nullopt) << unknown;
    }
}

// Key events within frames, and what each frame then says of the key.
TEST(KeyFrames, WentDownAndCameUpComeFromTheHeldKeysNowAndAtTheFrameStart) {
    enum class Event { Press, Release };
    struct Case {
        const char* what;
        bool heldBefore;
        std::vector<Event> events;
        // What a frame should report defaults to false, so a case names just the answers that are
        // true.
        bool down = false;
        bool held = false;
        bool up = false;
    };
    using enum Event;
    // The held state before and after the events is not enough to tell these cases apart. "Still
    // held" and "let go and pressed again" both begin and end held, but the second must report
    // down and up as well. A press of a key that is already held adds no new down.
    const Case cases[] = {
        {.what = "pressed", .heldBefore = false, .events = {Press}, .down = true, .held = true},
        {.what = "still held", .heldBefore = true, .events = {}, .held = true},
        {.what = "pressed again while held", .heldBefore = true, .events = {Press}, .held = true},
        {.what = "released", .heldBefore = true, .events = {Release}, .up = true},
        {.what = "released while up", .heldBefore = false, .events = {Release}},
        {.what = "tapped within the frame",
         .heldBefore = false,
         .events = {Press, Release},
         .down = true,
         .up = true},
        {.what = "let go and pressed again",
         .heldBefore = true,
         .events = {Release, Press},
         .down = true,
         .held = true,
         .up = true},
        {.what = "tapped and pressed again",
         .heldBefore = false,
         .events = {Press, Release, Press},
         .down = true,
         .held = true,
         .up = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputState state;
        // Pressing before beginFrame makes the key already held when the frame starts, so that
        // press does not count as a down of the frame under test.
        if (c.heldBefore) {
            state.pressKey(Key::Space);
        }
        state.pressKey(Key::Q);  // another key, held throughout, must not be disturbed
        state.beginFrame();
        for (Event event : c.events) {
            // The events are applied in their listed order, which is what separates Press, Release
            // from Release, Press.
            event == Press ? state.pressKey(Key::Space) : state.releaseKey(Key::Space);
        }
        EXPECT_EQ(state.keyDown(Key::Space), c.down);
        EXPECT_EQ(state.key(Key::Space), c.held);
        EXPECT_EQ(state.keyUp(Key::Space), c.up);
        // Q went down before the frame began, so it must not be counted here; at most Space is.
        EXPECT_EQ(state.keysDown().count(), c.down ? 1u : 0u);
        EXPECT_TRUE(state.key(Key::Q) && !state.keyDown(Key::Q) && !state.keyUp(Key::Q));
        // The next frame with no events: only what is held is left.
        state.beginFrame();
        EXPECT_FALSE(state.keyDown(Key::Space));
        EXPECT_FALSE(state.keyUp(Key::Space));
        // Down and up last for one frame, while held carries over until a release.
        EXPECT_EQ(state.key(Key::Space), c.held);
    }
}

}  // namespace
}  // namespace dw
