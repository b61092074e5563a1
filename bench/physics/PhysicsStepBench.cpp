#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace dw {
namespace {

constexpr int kLeaders = 4;
constexpr int kFollowersPerLeader = 10;
constexpr int kStaticBoxes = 16;
constexpr float kStep = 0.02f;
constexpr float kTurn = 6.2831853f;
// As in the four-slot level: walkers at 2 units per second, followers started 0.45 s apart,
// trigger radius 0.7 (so each follower overlaps the ones next to it).
constexpr float kSpeed = 2.0f;
constexpr float kSpacing = 0.45f;
constexpr float kRadius = 0.7f;
constexpr float kRoute = 8.0f;

// Four columns walk one circular route. `boxesOnRoute` of the static boxes stand on it (houses
// and the like that walkers pass through); the rest stand well beside it.
class MovingLevel {
public:
    explicit MovingLevel(int boxesOnRoute) {
        BodyOwner owner = 1;
        for (int i = 0; i < kLeaders * (1 + kFollowersPerLeader); ++i) {
            walkers_.push_back(world_.addSphereTrigger(owner++, kRadius));
        }
        for (int i = 0; i < kStaticBoxes; ++i) {
            const float angle = static_cast<float>(i) * kTurn / kStaticBoxes;
            const float distance = i < boxesOnRoute ? kRoute : kRoute + 4.0f;
            const Vec3 position{distance * std::cos(angle), 0.0f, distance * std::sin(angle)};
            boxes_.push_back(Placed{world_.addBoxTrigger(owner++, Vec3{1.0f}), position});
        }
    }

    void step() {
        time_ += kStep;
        for (int column = 0; column < kLeaders; ++column) {
            for (int i = 0; i <= kFollowersPerLeader; ++i) {
                const float walked = time_ - kSpacing * static_cast<float>(i);
                world_.setTransform(walkers_[column * (1 + kFollowersPerLeader) + i],
                                    along(column, walked), identityRotation());
            }
        }
        // The scene pushes every transform, moved or not.
        for (const Placed& box : boxes_) {
            world_.setTransform(box.id, box.position, identityRotation());
        }
        benchmark::DoNotOptimize(world_.detectEnters());
        // The pointer ray of a frame, from the camera onto the first leader.
        const Vec3 camera{0.0f, 20.0f, -12.0f};
        benchmark::DoNotOptimize(world_.rayCast(camera, along(0, time_) - camera));
    }

private:
    struct Placed {
        BodyId id;
        Vec3 position;
    };

    static Vec3 along(int column, float time) {
        const float angle = kSpeed * time / kRoute + static_cast<float>(column) * kTurn / kLeaders;
        return Vec3{kRoute * std::cos(angle), 0.0f, kRoute * std::sin(angle)};
    }

    PhysicsWorld world_;
    std::vector<BodyId> walkers_;
    std::vector<Placed> boxes_;
    float time_ = 0.0f;
};

// Argument: how many of the 16 boxes stand on the route. 4 is the level (its houses); 16 keeps
// every box crowded with walkers, about twice the pairs.
void BM_PhysicsStep(benchmark::State& state) {
    MovingLevel level(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        level.step();
    }
}
BENCHMARK(BM_PhysicsStep)->ArgName("boxesOnRoute")->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dw
