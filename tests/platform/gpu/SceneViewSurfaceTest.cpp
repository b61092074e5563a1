/*
 * Checks how SceneView sorts a scene's mesh renderers into the surfaces and meshes of a frame,
 * according to the use their shader is registered with. The first test opens an offscreen window,
 * registers two shaders, fills a scene with four renderers and describes it twice into the same
 * frame. The second asks a headless GPU for the coverage of a resident texture and expects none.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gpu/GlesGpu.h"
#include "platform/gpu/SceneView.h"
#include "platform/gpu/Window.h"
#include "platform/scene/MeshRenderer.h"

namespace dw {
namespace {

constexpr const char* kSurface = "Test/Surface";
constexpr const char* kSurfaceTexture = "_Tex";

TEST(SceneViewSurfaces, RenderersOfASurfaceShaderBecomeSurfacesWithTheirTextureAndCoverage) {
    // The final 0 keeps a video driver that is already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    std::string error;
    auto window = Window::open(options, error);
    ASSERT_NE(window, nullptr) << error;
    GlesGpu gpu;
    gpu.shaders().add({.name = kSurface,
                       .shading = QuadShading::None,
                       .textureProperty = kSurfaceTexture,
                       .cullsBackFaces = true,
                       .use = ShaderUse::Surface});
    gpu.shaders().add({.name = "Test/Lit",
                       .shading = QuadShading::None,
                       .textureProperty = "",
                       .cullsBackFaces = true,
                       .use = ShaderUse::Mesh});
    Runtime runtime;
    runtime.setGpu(&gpu);
    // The height serves as a label: it ends up in model[3].y and tells later which renderer a
    // surface came from. The returned pointer is used after more renderers are added, so it must
    // stay valid while the scene grows.
    auto add = [&](const char* name, const char* shader, float height) {
        SceneObject object = runtime.scene().create(name);
        object.setPosition({0.0f, height, 0.0f});
        MeshRenderer& renderer = runtime.scene().add<MeshRenderer>(object);
        renderer.mesh = "Plane";
        renderer.shader = shader;
        return &renderer;
    };
    add("Plain", kSurface, 1.0f);
    MeshRenderer* textured = add("Textured", kSurface, 2.0f);
    add("Lit", "Test/Lit", 3.0f);
    add("Unknown", "Test/Nowhere", 4.0f);
    const TextureId texture = gpu.makeRenderTexture(256, 256, ColorFormat::Rgba8, 16);
    ASSERT_TRUE(gpu.makeResident(texture));
    ASSERT_NE(gpu.nativeTexture(texture), 0u);
    // The texture goes on a copy, because setting it on the shared material would also give it to
    // the "Plain" renderer.
    textured->material = gpu.copyMaterial(gpu.sharedMaterial(kSurface));
    gpu.setTexture(textured->material, kSurfaceTexture, texture);

    const MeshRegistry meshes;
    SceneView view(runtime, meshes);
    RenderFrame frame;
    view.describe(frame);
    // The checks below index both surfaces, so any other count has to stop the test here.
    ASSERT_EQ(frame.surfaces.size(), 2u);
    EXPECT_EQ(frame.meshes.size(), 2u) << "a mesh shader and an unknown one draw as meshes";
    EXPECT_EQ(frame.surfaces[0].shader, gpu.shader(gpu.findShader(kSurface)));
    EXPECT_EQ(frame.surfaces[0].texture, 0u) << "the shared material has no texture";
    EXPECT_EQ(frame.surfaces[0].coverage, nullptr);
    // Height 1 belongs to "Plain", so surfaces come in the order their renderers were added.
    EXPECT_FLOAT_EQ(frame.surfaces[0].model[3].y, 1.0f);
    EXPECT_EQ(frame.surfaces[1].texture, gpu.nativeTexture(texture));
    EXPECT_EQ(frame.surfaces[1].coverage, gpu.coverage(texture));
    EXPECT_NE(frame.surfaces[1].coverage, nullptr) << "the window's GPU keeps track";

    textured->object().setActive(false);
    // The frame is reused on purpose: if describe appended to the old list, the size would be 3.
    view.describe(frame);
    EXPECT_EQ(frame.surfaces.size(), 1u) << "last frame's surfaces are gone";
    // The scene is emptied while the GPU is still set, and the runtime lets go of the GPU
    // afterwards.
    runtime.scene().clear();
    runtime.setGpu(nullptr);
}

TEST(SceneViewSurfaces, TheHeadlessGpuKnowsNoCoverage) {
    HeadlessGpu gpu;
    const TextureId texture = gpu.makeRenderTexture(16, 16, ColorFormat::Rgba8, 0);
    // The texture is made resident first, so the null below cannot be put down to a texture that
    // was not ready.
    ASSERT_TRUE(gpu.makeResident(texture));
    EXPECT_EQ(gpu.coverage(texture), nullptr);
}

}  // namespace
}  // namespace dw
