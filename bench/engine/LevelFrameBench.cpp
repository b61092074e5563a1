// One frame of the game's runtime (behaviours, physics, delayed calls) in the busiest shipped
// level: four leaders walking their trails with their followers.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/lib/GameSession.h"
#include "app/lib/HeadlessRunner.h"
#include "app/lib/LevelProbe.h"
#include "platform/input/ScriptedInput.h"

namespace {

using namespace dw;

// A level with four leaders; its own reference solution draws the trails.
constexpr int kFourLeaderLevel = 17;

nlohmann::json solutionScript() {
    std::ifstream file(defaultAssetsDir() / "levels/Level17.json");
    const nlohmann::json level = nlohmann::json::parse(file);
    nlohmann::json steps = nlohmann::json::array({{{"wait", 0.5}}});
    for (const auto& trail : level.at("solution").at("trails")) {
        steps.push_back({{"press", trail.at("leader")}});
        steps.push_back({{"drag", trail.at("path")}, {"speed", 12}});
        steps.push_back({{"release", true}});
        steps.push_back({{"wait", 0.4}});
    }
    steps.push_back({{"wait", 1.0}});
    return {{"frame_dt", 0.01}, {"steps", steps}};
}

void walkingFrame(benchmark::State& state) {
    const auto data =
        std::filesystem::temp_directory_path() / ("driftwalk-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    GameSession session({data, defaultAssetsDir(), kFourLeaderLevel});
    HeadlessRunner runner(session);
    session.start();
    ScriptedInput script = ScriptedInput::fromJson(solutionScript());
    runner.play(script);
    Runtime& runtime = session.runtime();
    int frames = 0;
    for (auto _ : state) {
        runtime.frame(0.01f);
        if (++frames == 300) {
            // Walks end; start the same level again so every timed frame has walkers.
            state.PauseTiming();
            session.start();
            ScriptedInput again = ScriptedInput::fromJson(solutionScript());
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
