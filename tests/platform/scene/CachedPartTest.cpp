/*
 * Checks that a remembered component lookup keeps giving the answer a fresh search would give.
 * Each test makes objects in the runtime's scene, asks one cache about them, changes the scene and
 * asks the same cache again. The addresses returned by add serve as the expected answers, so a
 * stale pointer or the component of another object shows up at once.
 */
#include <gtest/gtest.h>

#include "platform/loop/Runtime.h"
#include "platform/scene/CachedPart.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"

namespace dw {
namespace {

class CachedPartTest : public testing::Test {
protected:
    Runtime runtime;
    Scene& scene = runtime.scene();
    CachedPart<MeshRenderer> renderer;
};

TEST_F(CachedPartTest, FindsThePartAmongOthersAndKeepsGivingIt) {
    const SceneObject object = scene.create("Figure");
    scene.add<Camera>(object);
    MeshRenderer& part = scene.add<MeshRenderer>(object);
    EXPECT_EQ(renderer.get(object), &part);
    EXPECT_EQ(renderer.get(object), &part);
}

TEST_F(CachedPartTest, GivesNullOnceItsObjectIsGoneEvenWhenTheSlotIsUsedAgain) {
    const SceneObject object = scene.create("Figure");
    scene.add<MeshRenderer>(object);
    ASSERT_NE(renderer.get(object), nullptr);
    scene.destroy(object);
    scene.removeDestroyed();
    const SceneObject next = scene.create("Next");
    scene.add<MeshRenderer>(next);
    ASSERT_EQ(next.index(), object.index()) << "the test wants the slot used again";
    // The new object in this slot has a renderer too, so matching on the index alone would hand
    // out the wrong one.
    EXPECT_EQ(renderer.get(object), nullptr);
}

TEST_F(CachedPartTest, FindsAPartAddedAfterItWasMissing) {
    const SceneObject object = scene.create("Figure");
    // Asked before the add, so that a miss kept as a final answer would fail the next check.
    EXPECT_EQ(renderer.get(object), nullptr);
    MeshRenderer& part = scene.add<MeshRenderer>(object);
    EXPECT_EQ(renderer.get(object), &part);
}

TEST_F(CachedPartTest, FollowsTheObjectItIsAskedAbout) {
    const SceneObject first = scene.create("First");
    const SceneObject second = scene.create("Second");
    MeshRenderer& firstPart = scene.add<MeshRenderer>(first);
    EXPECT_EQ(renderer.get(first), &firstPart);
    EXPECT_EQ(renderer.get(second), nullptr);
    MeshRenderer& secondPart = scene.add<MeshRenderer>(second);
    EXPECT_EQ(renderer.get(second), &secondPart);
    EXPECT_EQ(renderer.get(first), &firstPart);
    EXPECT_EQ(renderer.get(SceneObject{}), nullptr);
}

}  // namespace
}  // namespace dw
