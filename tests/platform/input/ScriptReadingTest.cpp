/*
 * Scripted input is checked from JSON text alone. The wait tests parse a script, then call
 * beginFrame and poll until finished() is true, counting frames on the way. The expected counts
 * come from the summed time divided by the frame time and rounded, so splitting a wait does not
 * change the total. The last test builds scripts on both sides of the step limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/input/ScriptedInput.h"

namespace dw {
namespace {

// Frames a script of waits plays until it is finished.
std::int64_t framesPlayed(const std::string& script) {
    ScriptedInput input = ScriptedInput::parse(script);
    InputState state;
    std::int64_t frames = 0;
    // Ends only when the script has no steps left, so the count is the number of polls the waits
    // took.
    while (!input.finished()) {
        state.beginFrame();
        input.poll(state);
        ++frames;
    }
    return frames;
}

// Times come in as text so that the JSON holds the decimal exactly as the table spells it.
std::string waits(int count, const std::string& seconds, const std::string& frameDt) {
    std::string steps;
    for (int i = 0; i < count; ++i) {
        // The std::string in the middle is needed: without it two plain character pointers would
        // be added, which does not compile.
        steps += (i > 0 ? ", " : "") + std::string("{\"wait\": ") + seconds + "}";
    }
    return "{\"frame_dt\": " + frameDt + ", \"steps\": [" + steps + "]}";
}

TEST(ScriptWaits, PlayTheScriptsTimeInFramesHoweverTheWaitsSplitIt) {
    struct Case {
        int count;
        const char* seconds;
        const char* frameDt;
        std::int64_t frames;
    };
    const Case cases[] = {
        {.count = 1, .seconds = "2.0", .frameDt = "0.02", .frames = 100},
        {.count = 100, .seconds = "0.02", .frameDt = "0.02", .frames = 100},
        {.count = 4, .seconds = "0.5", .frameDt = "0.02", .frames = 100},
        {.count = 2, .seconds = "1.0", .frameDt = "0.02", .frames = 100},
        // Each shorter than a frame: the remainder carries to the next.
        {.count = 10, .seconds = "0.01", .frameDt = "0.02", .frames = 5},
        {.count = 3, .seconds = "0.03", .frameDt = "0.02", .frames = 5},  // 4.5 rounds up
        {.count = 7, .seconds = "0.1", .frameDt = "0.03", .frames = 23},
        {.count = 1000, .seconds = "0.001", .frameDt = "0.0001", .frames = 10000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(framesPlayed(waits(c.count, c.seconds, c.frameDt)), c.frames)
            << c.count << " waits of " << c.seconds << " s at " << c.frameDt;
    }
}

TEST(ScriptWaits, AfterEachWaitTheFramesPlayedMatchTheTimeSoFar) {
    // Keys between waits mark where each wait ended.
    ScriptedInput input = ScriptedInput::parse(R"({"frame_dt": 0.02, "steps": [
        {"wait": 0.03}, {"key_down": "A"}, {"wait": 0.03}, {"key_down": "B"},
        {"wait": 0.5}, {"key_down": "C"}]})");
    InputState state;
    std::vector<std::int64_t> downAt;
    // Frames count from 1, so a recorded number equals the polls made up to the press. No key is
    // released, so a keyDown that stayed true while a key is held would add extra entries.
    for (std::int64_t frame = 1; !input.finished(); ++frame) {
        state.beginFrame();
        input.poll(state);
        for (const Key key : {Key::A, Key::B, Key::C}) {
            if (state.keyDown(key)) {
                downAt.push_back(frame);
            }
        }
    }
    // 0.03 s is 1.5 frames: 2, then 3 in all at 0.06 s, then 28 at 0.56 s.
    EXPECT_EQ(downAt, (std::vector<std::int64_t>{2, 3, 28}));
}

TEST(ScriptSteps, AScriptOfMoreThanAMillionStepsIsRefusedNamingTheBound) {
    std::string steps;
    // A step with its comma is 11 characters, so 12 for each leaves room and the long string is
    // never reallocated.
    steps.reserve(12 * (kScriptMostSteps + 1));
    // The <= adds one step more than the limit, the smallest script that must be refused.
    for (std::size_t i = 0; i <= kScriptMostSteps; ++i) {
        steps += i > 0 ? ",{\"wait\":0}" : "{\"wait\":0}";
    }
    try {
        ScriptedInput::parse("{\"steps\": [" + steps + "]}", "long.json");
        FAIL() << "read";
    } catch (const ScriptError& error) {
        EXPECT_STREQ(error.what(), "long.json: /steps: a script holds at most 1000000 steps");
    }
    // Cuts the last step together with its comma, which leaves valid JSON with exactly
    // kScriptMostSteps steps.
    steps.resize(steps.size() - std::string(",{\"wait\":0}").size());
    // Nothing has been polled yet, so a script that was read with its steps is not finished.
    EXPECT_TRUE(ScriptedInput::parse("{\"steps\": [" + steps + "]}").finished() == false)
        << "a million steps are fine";
}

}  // namespace
}  // namespace dw
