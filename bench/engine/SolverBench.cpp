// The solver on the shipped levels: how long it takes to win each on two threads, how many
// candidate trail sets a thread plays a second, and what a candidate's game allocates per
// frame while its leaders walk.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "AllocationCounter.h"
#include "app/lib/GameSession.h"
#include "app/lib/Solver.h"

namespace dw {
namespace {

nlohmann::json shippedLevel(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/Level%02d.json", number);
    std::ifstream file(defaultAssetsDir() / name);
    return nlohmann::json::parse(file);
}

// The whole solve as `driftwalk solve --level N --threads 2` runs it, default budget.
void BM_SolveLevel(benchmark::State& state) {
    const nlohmann::json level = shippedLevel(static_cast<int>(state.range(0)));
    SolveOptions options;
    options.threads = 2;
    SolveResult result;
    for (auto _ : state) {
        result = solveLevel(level, defaultAssetsDir(), options);
    }
    if (!result.won) {
        state.SkipWithError(("no win: " + result.reason).c_str());
        return;
    }
    state.counters["candidates"] = static_cast<double>(result.candidates);
    state.counters["sets_per_s_per_thread"] =
        static_cast<double>(result.candidates) / result.seconds / options.threads;
    state.counters["win_share"] = result.difficulty.winShare;
}
BENCHMARK(BM_SolveLevel)->DenseRange(1, 17)->Iterations(1)->Unit(benchmark::kMillisecond);

// Allocations seen after each frame of a candidate's game, by what the frame was for.
struct FrameAllocations {
    std::uint64_t last = 0;
    std::array<std::uint64_t, 3> frames{};
    std::array<std::uint64_t, 3> allocations{};
    std::array<std::uint64_t, 3> framesThatAllocate{};
};

void countFrame(SolveFramePhase phase, void* context) {
    auto& counts = *static_cast<FrameAllocations*>(context);
    const std::uint64_t now = heapAllocations();
    const auto i = static_cast<std::size_t>(phase);
    // The first frame after a restart carries the scene load's allocations; the restart is
    // not a frame of the walk.
    if (counts.last != 0) {
        ++counts.frames[i];
        counts.allocations[i] += now - counts.last;
        counts.framesThatAllocate[i] += now != counts.last ? 1 : 0;
    }
    counts.last = now;
}

// One game thread, the busiest shipped level (four leaders and their crowds): every
// candidate of a solve, its frames counted by phase.
void BM_CandidateFrameAllocations(benchmark::State& state) {
    const nlohmann::json level = shippedLevel(17);
    FrameAllocations counts;
    SolveOptions options;
    options.threads = 1;
    options.simplify = false;
    options.maxCandidates = 32;
    options.frameHook = countFrame;
    options.frameHookContext = &counts;
    for (auto _ : state) {
        counts.last = 0;
        solveLevel(level, defaultAssetsDir(), options);
    }
    const auto walking = static_cast<std::size_t>(SolveFramePhase::Walking);
    const auto drawing = static_cast<std::size_t>(SolveFramePhase::Drawing);
    const auto share = [](std::uint64_t part, std::uint64_t whole) {
        return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
    };
    state.counters["walk_frames"] = static_cast<double>(counts.frames[walking]);
    state.counters["walk_allocs_per_frame"] =
        share(counts.allocations[walking], counts.frames[walking]);
    state.counters["walk_frames_allocating"] =
        share(counts.framesThatAllocate[walking], counts.frames[walking]);
    state.counters["draw_allocs_per_frame"] =
        share(counts.allocations[drawing], counts.frames[drawing]);
    state.counters["draw_frames_allocating"] =
        share(counts.framesThatAllocate[drawing], counts.frames[drawing]);
}
BENCHMARK(BM_CandidateFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dw
