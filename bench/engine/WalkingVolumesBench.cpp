// The engine's own cost per object: sixty trigger volumes under one root, forty-eight of them
// walking, contacts and one ray per frame, with no game behaviours at all.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "support/WalkingVolumes.h"

namespace dw {
namespace {

using test_support::WalkingVolumes;

void BM_WalkingVolumes(benchmark::State& state) {
    Runtime runtime;
    WalkingVolumes walk(runtime, false);
    // Past the first frames, which start every behaviour and settle the first overlaps.
    for (int i = 0; i < 100; ++i) {
        walk.frame();
    }
    const int entersBefore = walk.enterCount();
    const std::uint64_t allocationsBefore = heapAllocations();
    for (auto _ : state) {
        walk.frame();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(heapAllocations() - allocationsBefore) / frames;
    state.counters["enters_per_frame"] =
        static_cast<double>(walk.enterCount() - entersBefore) / frames;
    state.counters["volumes"] = WalkingVolumes::kWalkers + WalkingVolumes::kBoxes;
}
BENCHMARK(BM_WalkingVolumes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dw
