// One frame of the game's runtime (behaviours, physics, delayed calls) in the busiest shipped
// level: four leaders walking their trails with their followers.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

#include "app/lib/GameSession.h"
#include "app/lib/HeadlessRunner.h"
#include "app/lib/LevelProbe.h"
#include "platform/input/ScriptedInput.h"

namespace {

using namespace dw;

const char* kFourTrails = R"({"frame_dt": 0.01, "steps": [
  {"wait": 0.5},
  {"press": "Player1"}, {"drag": [[-3.3, -5.5], [-3.3, 0.5], [-3.1, 6.5]], "speed": 12}, {"release": true},
  {"wait": 0.4},
  {"press": "Player2"}, {"drag": [[-1.1, -5.5], [-1.2, 3]], "speed": 12}, {"release": true},
  {"wait": 0.4},
  {"press": "Player3"}, {"drag": [[1.1, -5.5], [1.2, 3]], "speed": 12}, {"release": true},
  {"wait": 0.4},
  {"press": "Player4"}, {"drag": [[3.3, -5.5], [3.3, 0.5], [3.1, 6.5]], "speed": 12}, {"release": true},
  {"wait": 1.0}
]})";

void walkingFrame(benchmark::State& state) {
    const auto data =
        std::filesystem::temp_directory_path() / ("driftwalk-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    GameSession session({data, defaultAssetsDir(), 6});
    HeadlessRunner runner(session);
    session.start();
    ScriptedInput script = ScriptedInput::fromJson(nlohmann::json::parse(kFourTrails));
    runner.play(script);
    Runtime& runtime = session.runtime();
    int frames = 0;
    for (auto _ : state) {
        runtime.frame(0.01f);
        if (++frames == 300) {
            // Walks end; start the same level again so every timed frame has walkers.
            state.PauseTiming();
            session.start();
            ScriptedInput again = ScriptedInput::fromJson(nlohmann::json::parse(kFourTrails));
            runner.play(again);
            frames = 0;
            state.ResumeTiming();
        }
    }
    state.counters["objects"] = static_cast<double>(runtime.scene().objectCount());
    std::filesystem::remove_all(data);
}
BENCHMARK(walkingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
