#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/loop/Runtime.h"
#include "platform/scene/WorldMath.h"

namespace dw {
namespace {

// Every bit counts: a walker's rotation feeds its next facing, so a rotation that differs in its
// last bit (or in the sign of a zero) drifts a replay away from its recording.
bool sameBits(Quat a, Quat b) {
    return std::bit_cast<std::uint32_t>(a.w) == std::bit_cast<std::uint32_t>(b.w) &&
           std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

TEST(TurnedTransforms, AWorldRotationUnderAnUnturnedParentKeepsEveryBitOfTheFullInverse) {
    Runtime runtime;
    SceneObject parent = runtime.scene().create("Parent");
    SceneObject child = runtime.scene().create("Child", parent);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> any(-1.0f, 1.0f);
    // Unturned parents whose zeros carry either sign, and the turns about y walkers make, whose
    // x and z are zeros of either sign too.
    const Quat parents[] = {identityRotation(), Quat{1.0f, -0.0f, 0.0f, -0.0f},
                            Quat{1.0f, -0.0f, -0.0f, -0.0f}};
    for (const Quat& unturned : parents) {
        parent.setLocalRotation(unturned);
        for (int i = 0; i < 2000; ++i) {
            const float zx = i % 2 ? 0.0f : -0.0f;
            const float zz = i % 3 ? 0.0f : -0.0f;
            const Quat wanted =
                i % 4 == 0
                    ? glm::normalize(Quat{any(random), any(random), any(random), any(random)})
                    : glm::normalize(Quat{any(random), zx, any(random), zz});
            child.setRotation(wanted);
            const Quat full = glm::normalize(glm::inverse(parent.rotation()) * wanted);
            ASSERT_TRUE(sameBits(child.localRotation(), full)) << "case " << i;
        }
    }
}

TEST(TurnedTransforms, AWorldRotationFollowsItsTurnedParentAfterEveryTurn) {
    Runtime runtime;
    SceneObject parent = runtime.scene().create("Parent");
    SceneObject child = runtime.scene().create("Child", parent);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> any(-1.0f, 1.0f);
    for (int i = 0; i < 2000; ++i) {
        // The parent turns now and then, so some settings meet a kept inverse and some a new one.
        if (i % 3 == 0) {
            parent.setLocalRotation(
                glm::normalize(Quat{any(random), any(random), any(random), any(random)}));
        }
        const Quat wanted =
            glm::normalize(Quat{any(random), any(random), any(random), any(random)});
        child.setRotation(wanted);
        const Quat full = glm::normalize(glm::inverse(parent.rotation()) * wanted);
        ASSERT_TRUE(sameBits(child.localRotation(), full)) << "case " << i;
    }
}

template <class T>
bool sameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The scene builds world poses with its own four-lane products: they must give glm's bits for
// any value a level may hold, zeros of either sign and far-apart magnitudes included.
TEST(TurnedTransforms, TheScenesPoseProductsGiveGlmsBitsForAnyValues) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> any(-1.0f, 1.0f);
    std::uniform_int_distribution<int> kind(0, 5);
    auto value = [&] {
        switch (kind(random)) {
            case 0:
                return 0.0f;
            case 1:
                return -0.0f;
            case 2:
                return any(random) * 1e6f;
            case 3:
                return any(random) * 1e-6f;
            default:
                return any(random);
        }
    };
    for (int i = 0; i < 20000; ++i) {
        Mat4 m;
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                m[column][row] = value();
            }
        }
        const Vec3 point{value(), value(), value()};
        ASSERT_TRUE(sameBytes(world_math::transformPoint(m, point), Vec3{m * Vec4{point, 1.0f}}))
            << "case " << i;
        const Quat a{value(), value(), value(), value()};
        const Quat b{value(), value(), value(), value()};
        ASSERT_TRUE(sameBytes(world_math::multiply(a, b), a * b)) << "case " << i;
    }
}

// The world position and rotation are built apart, each when first read: whatever is read in
// whatever order, every read must give the bits of a scene whose every transform is rebuilt
// after each change.
TEST(TurnedTransforms, ReadingOnlyAPositionNeverLeavesAStaleRotationBehind) {
    Runtime lazy;
    Runtime eager;
    auto chain = [](Runtime& runtime) {
        SceneObject root = runtime.scene().create("Root");
        SceneObject middle = runtime.scene().create("Middle", root);
        SceneObject leaf = runtime.scene().create("Leaf", middle);
        return std::vector<SceneObject>{root, middle, leaf};
    };
    const std::vector<SceneObject> lazyChain = chain(lazy);
    const std::vector<SceneObject> eagerChain = chain(eager);
    std::mt19937 random(13);
    std::uniform_real_distribution<float> any(-1.0f, 1.0f);
    std::uniform_int_distribution<int> pick(0, 2);
    std::uniform_int_distribution<int> step(0, 6);
    for (int i = 0; i < 5000; ++i) {
        const int at = pick(random);
        const Vec3 place{any(random), any(random), any(random)};
        const Quat turn = glm::normalize(Quat{any(random), any(random), any(random), any(random)});
        const int what = step(random);
        for (const auto* objects : {&lazyChain, &eagerChain}) {
            SceneObject object = (*objects)[static_cast<std::size_t>(at)];
            switch (what) {
                case 0:
                    object.setLocalPosition(place);
                    break;
                case 1:
                    object.setLocalRotation(turn);
                    break;
                case 2:
                    object.setPosition(place);
                    break;
                case 3:
                    object.setRotation(turn);
                    break;
                default:
                    break;
            }
        }
        for (const SceneObject& object : eagerChain) {
            (void)object.rotation();
            (void)object.position();
        }
        const SceneObject read = lazyChain[static_cast<std::size_t>(at)];
        const SceneObject truth = eagerChain[static_cast<std::size_t>(at)];
        if (what == 4 || what == 6) {
            ASSERT_TRUE(sameBytes(read.position(), truth.position())) << "case " << i;
        }
        if (what == 5 || what == 6) {
            ASSERT_TRUE(sameBits(read.rotation(), truth.rotation())) << "case " << i;
        }
    }
    for (std::size_t at = 0; at < lazyChain.size(); ++at) {
        EXPECT_TRUE(sameBytes(lazyChain[at].position(), eagerChain[at].position())) << at;
        EXPECT_TRUE(sameBits(lazyChain[at].rotation(), eagerChain[at].rotation())) << at;
    }
}

// What a setter is given against what the object holds, and whether that is a move.
struct Setting {
    const char* name;
    Vec3 held;
    Vec3 given;
    bool moves;
};

class TransformSettings : public testing::TestWithParam<Setting> {};

TEST_P(TransformSettings, OnlyADifferentValueMovesTheObjectAndWhatIsBelowIt) {
    const Setting& setting = GetParam();
    Runtime runtime;
    SceneObject parent = runtime.scene().create("Parent");
    SceneObject child = runtime.scene().create("Child", parent);
    const auto expectMove = [&](const char* setter, auto set) {
        set(setting.held);
        const std::uint64_t parentBefore = parent.moves();
        const std::uint64_t childBefore = child.moves();
        // Clean transforms, so that a move shows in the counters.
        (void)child.position();
        set(setting.given);
        EXPECT_EQ(parent.moves() != parentBefore, setting.moves) << setter;
        EXPECT_EQ(child.moves() != childBefore, setting.moves) << setter;
    };
    expectMove("local position", [&](Vec3 v) { parent.setLocalPosition(v); });
    expectMove("position", [&](Vec3 v) { parent.setPosition(v); });
    expectMove("local scale", [&](Vec3 v) { parent.setLocalScale(v); });
    expectMove("local rotation", [&](Vec3 v) {
        parent.setLocalRotation(glm::normalize(Quat{1.0f, v.x, v.y, v.z}));
    });
}

INSTANTIATE_TEST_SUITE_P(
    Values, TransformSettings,
    testing::Values(Setting{"TheSame", {0.5f, 0.25f, 2.0f}, {0.5f, 0.25f, 2.0f}, false},
                    Setting{"ZerosAgain", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, false},
                    Setting{"AnotherValue", {0.5f, 0.25f, 2.0f}, {0.5f, 0.25f, 2.5f}, true},
                    // Equal as numbers, yet a transform built from it may differ in a sign.
                    Setting{"AZeroOfTheOtherSign", {0.0f, 1.0f, 0.0f}, {-0.0f, 1.0f, 0.0f}, true}),
    [](const testing::TestParamInfo<Setting>& info) { return std::string{info.param.name}; });

}  // namespace
}  // namespace dw
