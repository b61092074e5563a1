// Any bytes as an input script: parsed, then played, with nothing to aim at, until it ends.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/input/ScriptedInput.h"

namespace {

// Longer scripts are only parsed: playing them would take the fuzzer's whole time.
constexpr std::int64_t kMostFramesPlayed = 200000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        dw::ScriptedInput script = dw::ScriptedInput::parse(text, "fuzz.json");
        const std::int64_t budget = script.frameBudget();
        dw::InputState state;
        for (std::int64_t frame = 0;
             frame < budget && frame < kMostFramesPlayed && !script.finished(); ++frame) {
            state.beginFrame();
            script.poll(state);
        }
        if (budget <= kMostFramesPlayed && !script.finished()) {
            __builtin_trap();  // a script that outlives the frames it can take
        }
    } catch (const dw::JsonError&) {
    }
    return 0;
}
