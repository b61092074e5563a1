// The generator on every core and on two: how many proven levels it keeps a minute.
#include <benchmark/benchmark.h>

#include <thread>

#include "app/lib/GameSession.h"
#include "app/lib/Generator.h"

namespace dw {
namespace {

// `driftwalk generate --count 30` on every core, default budget: kept levels a minute.
void BM_GenerateLevels(benchmark::State& state) {
    GenerateOptions options;
    options.seed = 26;
    options.count = 30;
    options.threads = static_cast<int>(state.range(0));
    GenerateSummary summary;
    for (auto _ : state) {
        summary = generateLevels(options, defaultAssetsDir());
    }
    if (static_cast<int>(summary.kept.size()) < options.count) {
        state.SkipWithError("fewer levels kept than asked for");
        return;
    }
    state.counters["kept"] = static_cast<double>(summary.kept.size());
    state.counters["drawn"] = summary.drawn;
    state.counters["levels_per_minute"] =
        60.0 * static_cast<double>(summary.kept.size()) / summary.seconds;
}
BENCHMARK(BM_GenerateLevels)
    ->Arg(static_cast<int>(std::thread::hardware_concurrency()))
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace dw
