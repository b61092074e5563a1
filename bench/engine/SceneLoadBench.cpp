// Loading the scene "Game" with every level: reading and checking the files (start-up), and
// building the objects from them (start-up and every restart or reload after a loss).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/lib/GameSession.h"
#include "app/lib/GameTypes.h"

namespace dw {
namespace {

void BM_SceneFileRead(benchmark::State& state) {
    Runtime runtime;
    TypeRegistry& types = runtime.types();
    registerGameTypes(types);
    const std::filesystem::path assets = defaultAssetsDir();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SceneFile::read(assets, "scenes/Game.json", types));
    }
}
BENCHMARK(BM_SceneFileRead)->Unit(benchmark::kMillisecond);

void BM_SceneLoad(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("driftwalk-scene-load-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    {
        GameSession session({data, defaultAssetsDir(), std::nullopt});
        for (auto _ : state) {
            session.runtime().loadScene("Game");
        }
        state.counters["objects"] = static_cast<double>(session.runtime().scene().objectCount());
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dw
