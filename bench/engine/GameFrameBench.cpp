// One whole game frame without drawing (input, behaviours, the fixed steps due, physics,
// contacts, delayed calls, the board and the manager) on the heavy scene, and the same frame
// with fewer leaders and followers to show how the cost grows per object.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "HeavyScene.h"

namespace dw {
namespace {

void gameFrame(benchmark::State& state, HeavyShape shape) {
    HeavyScene scene(shape);
    scene.restart();
    std::uint64_t firstSteps = scene.settleAllocations();
    int restarts = 1;
    std::uint64_t allocations = 0;
    std::uint64_t resumedAt = heapAllocations();
    for (auto _ : state) {
        scene.frame();
        if (scene.framesLeft() <= 0) {
            // The loops run out: lay them again, untimed, so every timed frame has walkers.
            allocations += heapAllocations() - resumedAt;
            state.PauseTiming();
            if (!scene.steady()) {
                state.SkipWithError("the heavy walk did not stay as laid out");
                break;
            }
            scene.restart();
            firstSteps += scene.settleAllocations();
            ++restarts;
            state.ResumeTiming();
            resumedAt = heapAllocations();
        }
    }
    allocations += heapAllocations() - resumedAt;
    // Timed frames: every follower walks.
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // From the frame walking starts until the last follower walks, once per walk: the one-off
    // allocations of figures that move for the first time.
    state.counters["first_step_allocs"] =
        static_cast<double>(firstSteps) / static_cast<double>(restarts);
    state.counters["objects"] = static_cast<double>(scene.objectCount());
    state.counters["walkers"] = scene.walkers();
}

struct Registration {
    Registration() {
        benchmark::RegisterBenchmark("BM_GameFrame/heavy", gameFrame, HeavyShape{4, 10, true})
            ->Unit(benchmark::kMicrosecond);
        // The same without the foot trackers and the snow ground: what the walk alone costs.
        benchmark::RegisterBenchmark("BM_GameFrame/heavy_no_trails", gameFrame,
                                     HeavyShape{4, 10, false})
            ->Unit(benchmark::kMicrosecond);
        // Followers in all: 0, 10 or 40, shared out among the leaders (a leader leads at
        // most ten, so one or two leaders cannot take forty). No trails, so that the cost per
        // walker is the engine's and the game's, not the stamps'.
        for (const int leaders : {1, 2, 4}) {
            for (const int followers : {0, 10, 40}) {
                if (followers > 10 * leaders) {
                    continue;
                }
                const std::string name = "BM_GameFrame/leaders:" + std::to_string(leaders) +
                                         "/followers:" + std::to_string(followers);
                benchmark::RegisterBenchmark(name.c_str(), gameFrame,
                                             HeavyShape{leaders, followers / leaders, false})
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
};
const Registration registration;

}  // namespace
}  // namespace dw
