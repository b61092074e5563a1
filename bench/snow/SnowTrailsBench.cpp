// Snow trails at full load: eight foot trackers with about 300 melting stamps each, stepped
// and redrawn into the path texture once a frame, on the headless GPU and on GLES.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "level/LevelStart.h"
#include "platform/canvas/HeadlessGpu.h"
#include "platform/gpu/Gl.h"
#include "platform/gpu/GlesGpu.h"
#include "platform/gpu/Window.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/MeshRenderer.h"
#include "snow/SnowGround.h"
#include "snow/SnowShaders.h"

long allocationsSoFar();

namespace dw {
namespace {

constexpr int kTrackers = 8;
constexpr float kFrame = 1.0f / 60.0f;
// Stamps live five seconds on average at this melt time: about 300 a tracker at 60 frames.
constexpr float kMeltTime = 5.0f;

// The shipped level's ground and feet: 40 x 60, prints of a foot without a renderer.
class Trails {
public:
    explicit Trails(Gpu* gpu) {
        runtime.setGpu(gpu);
        SnowShaders::registerIn(runtime.gpu().shaders());
        Scene& scene = runtime.scene();
        const SceneObject board = scene.create("Board");
        LevelStart& rules = scene.add<LevelStart>(board);
        rules.setEnabled(false);
        rules.checkPlayers = rules.allPlayers;
        const SceneObject ground = scene.create("Ground");
        MeshRenderer& renderer = scene.add<MeshRenderer>(ground);
        renderer.mesh = "Snow";
        renderer.shader = SnowShaders::kSnowGround;
        renderer.size = {40.0f, 0.02f, 60.0f};
        snow = &scene.add<SnowGround>(ground);
        snow->levelStart.object = board;
        snow->snowGroundAdvance.assign(kTrackers, FootInfo{});
        for (int i = 0; i < kTrackers; ++i) {
            FootInfo& tracker = snow->snowGroundAdvance[static_cast<std::size_t>(i)];
            feet[i] = scene.create("Foot");
            tracker.targetObject = feet[i];
            tracker.snowShapeName = "Boot";
            tracker.snowMelt = true;
            tracker.snowMeltTime = kMeltTime;
            tracker.pathScale = 0.4f;
        }
        // Long enough for the oldest stamps to melt as fast as new ones come.
        for (int frame = 0; frame < 60 * 14; ++frame) {
            advance();
        }
    }
    ~Trails() {
        runtime.scene().clear();
        runtime.setGpu(nullptr);
    }

    // Walkers in wide circles, so prints spread over the ground.
    void advance() {
        seconds += kFrame;
        for (int i = 0; i < kTrackers; ++i) {
            const float angle = seconds * 0.4f + static_cast<float>(i) * 0.8f;
            feet[i].setPosition({std::cos(angle) * (4.0f + static_cast<float>(i)), 0.0f,
                                 std::sin(angle) * (6.0f + static_cast<float>(i))});
        }
        runtime.frame(kFrame);
    }

    double stampsPerTracker() const {
        double total = 0.0;
        for (const FootInfo& tracker : snow->snowGroundAdvance) {
            total += static_cast<double>(tracker.posList.size());
        }
        return total / kTrackers;
    }

    Runtime runtime;
    SnowGround* snow = nullptr;
    SceneObject feet[kTrackers];
    float seconds = 0.0f;
};

void report(benchmark::State& state, const Trails& trails, long allocated) {
    state.counters["stamps_per_tracker"] = trails.stampsPerTracker();
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocated) / static_cast<double>(state.iterations());
}

void stepping(benchmark::State& state) {
    Trails trails(nullptr);
    const long before = allocationsSoFar();
    for (auto _ : state) {
        trails.snow->updateStepList();
    }
    report(state, trails, allocationsSoFar() - before);
}
BENCHMARK(stepping)->Unit(benchmark::kMicrosecond);

// The headless GPU queues the redraw until the texture is read: `finish` carries it out each
// time, so this is the whole redraw with the rasterising.
void headlessRedraw(benchmark::State& state) {
    Trails trails(nullptr);
    HeadlessGpu& gpu = trails.runtime.headlessGpu();
    const long before = allocationsSoFar();
    for (auto _ : state) {
        trails.snow->updatePathRT();
        gpu.finish();
    }
    report(state, trails, allocationsSoFar() - before);
    state.counters["pressed_texels"] = gpu.litTexels(trails.snow->pathTexture());
}
BENCHMARK(headlessRedraw)->Unit(benchmark::kMicrosecond);

// What a headless frame pays when nobody reads the texture: the redraw recorded, not carried
// out (each clear drops the last frame's queue).
void headlessRecord(benchmark::State& state) {
    Trails trails(nullptr);
    const long before = allocationsSoFar();
    for (auto _ : state) {
        trails.snow->updatePathRT();
    }
    report(state, trails, allocationsSoFar() - before);
}
BENCHMARK(headlessRecord)->Unit(benchmark::kMicrosecond);

// glFinish makes each redraw's GPU work count. SDL's offscreen driver unless
// SDL_VIDEODRIVER says otherwise.
void glesRedraw(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    std::string error;
    auto window = Window::open(options, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    GlesGpu gpu;
    Trails trails(&gpu);
    const long before = allocationsSoFar();
    for (auto _ : state) {
        trails.snow->updatePathRT();
        glFinish();
    }
    report(state, trails, allocationsSoFar() - before);
    state.SetLabel(window->driver() + ", " + window->glVersion());
}
BENCHMARK(glesRedraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Whole frames of the runtime: walkers move, trackers step, the texture is redrawn.
void trailsFrame(benchmark::State& state) {
    Trails trails(nullptr);
    const long before = allocationsSoFar();
    for (auto _ : state) {
        trails.advance();
    }
    report(state, trails, allocationsSoFar() - before);
}
BENCHMARK(trailsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dw
