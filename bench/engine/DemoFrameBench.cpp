// One frame of the demo scene's runtime: the walker walking by a held key, the camera rig
// following it, the second walker circling, the icon spinning and the readout written.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

#include "app/lib/GameSession.h"
#include "platform/input/ScriptedInput.h"

namespace {

using namespace dw;

void demoFrame(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("driftwalk-bench-demo-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    SessionOptions options{data, defaultAssetsDir(), std::nullopt, "Demo"};
    GameSession session(options);
    session.start();
    ScriptedInput held = ScriptedInput::fromJson(nlohmann::json::parse(
        R"({"frame_dt": 0.02, "steps": [{"key_down": "W"}, {"key_down": "Q"},
            {"wait": 3600}, {"wait": 3600}]})"));
    Runtime& runtime = session.runtime();
    runtime.setInputSource(&held);
    for (auto _ : state) {
        runtime.frame(0.02f);
    }
    state.counters["objects"] = static_cast<double>(runtime.scene().objectCount());
    runtime.setInputSource(nullptr);
    std::filesystem::remove_all(data);
}
BENCHMARK(demoFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
