// What a held finger costs while four leaders are ready to draw: each asks what is under the
// finger every frame, among sixty walking trigger volumes. Either each casts its own ray, as
// the drawing controllers once did, or all read the frame's one pointer hit.
#include <benchmark/benchmark.h>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Camera.h"
#include "platform/scene/World.h"
#include "support/WalkingVolumes.h"

namespace dw {
namespace {

using test_support::WalkingVolumes;

constexpr int kReaders = 4;

class HeldFinger : public InputSource {
public:
    void poll(InputState& state) override {
        if (!state.pointerHeld) {
            state.pressPointer(at);
        }
    }
    Vec2 at{0.0f};
};

class Reader : public Behaviour {
public:
    explicit Reader(bool ownCast) : ownCast_(ownCast) {}
    void update() override {
        const std::optional<SceneRayHit> hit =
            ownCast_ ? world().rayCastFromScreen(world().input().pointerPosition)
                     : world().pointerHit().world;
        hits += hit ? 1 : 0;
    }
    int hits = 0;

private:
    bool ownCast_;
};

void BM_PointerHitOfFourReaders(benchmark::State& state) {
    const bool ownCast = state.range(0) == 0;
    state.SetLabel(ownCast ? "a cast each" : "one shared hit");
    Runtime runtime;
    WalkingVolumes walk(runtime, false);
    HeldFinger finger;
    // Over the ground between the circles, where walkers pass now and then.
    const Vec3 screen = runtime.mainCamera()->worldToScreen({6.0f, 0.0f, 6.0f});
    finger.at = {screen.x, screen.y};
    runtime.setInputSource(&finger);
    for (int i = 0; i < kReaders; ++i) {
        runtime.scene().add<Reader>(runtime.scene().create("Reader" + std::to_string(i)), ownCast);
    }
    for (int i = 0; i < 100; ++i) {
        runtime.frame(WalkingVolumes::kFrame);
    }
    const std::uint64_t castsBefore = runtime.pointer().casts();
    for (auto _ : state) {
        runtime.frame(WalkingVolumes::kFrame);
    }
    state.counters["router_casts_per_frame"] =
        static_cast<double>(runtime.pointer().casts() - castsBefore) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_PointerHitOfFourReaders)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dw
