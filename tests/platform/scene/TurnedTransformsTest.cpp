#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "platform/loop/Runtime.h"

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

}  // namespace
}  // namespace dw
