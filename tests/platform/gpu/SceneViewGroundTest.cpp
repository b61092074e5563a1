/*
 * Builds a scene with three snow grounds at different heights and checks which one
 * SceneView::describe puts into the frame. The height serves as a label, since it can be read back
 * from the model matrix. A ground whose material has a path texture wins; once it is inactive, the
 * first plain one is taken. Real textures are needed, so a window is opened before the GPU object
 * is used.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gpu/GlesGpu.h"
#include "platform/gpu/SceneView.h"
#include "platform/gpu/Window.h"
#include "platform/scene/MeshRenderer.h"

namespace dw {
namespace {

TEST(SceneViewGround, AGroundThatShowsPrintsIsDrawnBeforeAPlainOne) {
    // The last argument 0 keeps a driver that the environment already names.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    std::string error;
    auto window = Window::open(options, error);
    ASSERT_NE(window, nullptr) << error;
    GlesGpu gpu;
    Runtime runtime;
    runtime.setGpu(&gpu);
    MeshRegistry meshes;
    meshes.setGroundName("Ground");
    auto addGround = [&](const char* name, float height) {
        SceneObject object = runtime.scene().create(name);
        object.setPosition({0.0f, height, 0.0f});
        MeshRenderer& renderer = runtime.scene().add<MeshRenderer>(object);
        renderer.mesh = "Ground";
        renderer.shader = GpuShaders::kSnowGround;
        return &renderer;
    };
    addGround("Plain", 1.0f);
    // Created second, so taking the first ground would give height 1 and fail. The pointer is used
    // again after a third renderer is added.
    MeshRenderer* printed = addGround("Printed", 2.0f);
    addGround("AlsoPlain", 3.0f);
    const TextureId path = gpu.makeRenderTexture(256, 256, ColorFormat::Rgba8, 16);
    ASSERT_TRUE(gpu.makeResident(path));
    ASSERT_NE(gpu.nativeTexture(path), 0u);
    printed->material = gpu.copyMaterial(gpu.sharedMaterial(GpuShaders::kSnowGround));
    gpu.setTexture(printed->material, GpuShaders::kSnowGroundPath, path);

    SceneView view(runtime, meshes);
    RenderFrame frame;
    view.describe(frame);
    EXPECT_TRUE(frame.hasSnowGround);
    EXPECT_EQ(frame.pathTexture, gpu.nativeTexture(path));
    // Column 3 of the matrix holds the translation.
    EXPECT_FLOAT_EQ(frame.snowGroundModel[3].y, 2.0f);

    printed->object().setActive(false);
    // The same frame is filled again, so describe has to replace the texture left from the first
    // call.
    view.describe(frame);
    EXPECT_EQ(frame.pathTexture, 0u) << "plain snow";
    EXPECT_FLOAT_EQ(frame.snowGroundModel[3].y, 1.0f) << "the first of the plain ones";
    runtime.scene().clear();
    runtime.setGpu(nullptr);
}

}  // namespace
}  // namespace dw
