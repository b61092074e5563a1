/*
 * Checks how shader records are registered and looked up, first on a bare ShaderRegistry and then
 * on the one reached through a HeadlessGpu. Names lead to ids through find, and ids lead to
 * records through info. A failed lookup answers with an invalid id or a null pointer, while a
 * refused add throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/canvas/HeadlessGpu.h"
#include "platform/canvas/ShaderRegistry.h"

namespace dw {
namespace {

TEST(ShaderRegistry, ShadersAreFoundByNameAndANameIsTakenOnce) {
    ShaderRegistry shaders;
    EXPECT_FALSE(shaders.find("Test/Stamp").valid());
    const ShaderId stamp = shaders.add(
        {.name = "Test/Stamp", .shading = QuadShading::StampMax, .textureProperty = "_Stamp"});
    const ShaderId surface = shaders.add({.name = "Test/Surface",
                                          .shading = QuadShading::None,
                                          .textureProperty = "_Tex",
                                          .cullsBackFaces = true,
                                          .use = ShaderUse::Surface});
    EXPECT_EQ(shaders.find("Test/Stamp"), stamp);
    EXPECT_EQ(shaders.find("Test/Surface"), surface);
    const ShaderInfo* info = shaders.info(surface);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->use, ShaderUse::Surface);
    EXPECT_EQ(info->textureProperty, "_Tex");
    EXPECT_THROW(shaders.add({.name = "Test/Stamp"}), std::invalid_argument);
    EXPECT_THROW(shaders.add({.name = ""}), std::invalid_argument);
    // The two refused adds must leave no record behind, so the count is still that of the two that
    // succeeded.
    EXPECT_EQ(shaders.size(), 2u);
    // Records keep their place as more come: queued batches point at them.
    for (int i = 0; i < 100; ++i) {
        shaders.add({.name = "Test/More" + std::to_string(i)});
    }
    // This compares addresses, not contents: info was taken before the hundred adds, so storage
    // that moved its elements while growing would fail here.
    EXPECT_EQ(shaders.info(surface), info);
    EXPECT_EQ(shaders.info(ShaderId{}), nullptr);
    EXPECT_EQ(shaders.info(ShaderId{500}), nullptr);
}

TEST(ShaderRegistry, AGpuKnowsNoShaderUntilOneIsRegistered) {
    HeadlessGpu gpu;
    EXPECT_EQ(gpu.shaders().size(), 0u) << "the engine names none of the game's";
    // The name is unknown, and the invalid id passes through makeMaterial as an invalid material.
    EXPECT_FALSE(gpu.makeMaterial(gpu.findShader("Test/Stamp")).valid());
}

}  // namespace
}  // namespace dw
