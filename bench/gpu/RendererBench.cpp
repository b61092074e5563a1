#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "LevelFrame.h"
#include "app/lib/GameContent.h"
#include "platform/gpu/Gl.h"
#include "platform/gpu/GlesGpu.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/Window.h"
#include "snow/FootprintShapes.h"
#include "snow/SnowShaders.h"

namespace dw {
namespace {

constexpr Vec2 kShapeCorners[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};

// The snow ground's path texture pressed afresh, as every frame of a walk does.
void pressFootprints(Gpu& gpu, TextureId path, MaterialId footprint,
                     const std::vector<std::array<Vec3, 4>>& quads) {
    gpu.setRenderTarget(path);
    gpu.pushMatrices();
    gpu.loadOrthographic();
    gpu.clear(true, true, Vec4{0.0f});
    gpu.setPass(footprint, 0);
    gpu.beginQuads();
    for (const auto& quad : quads) {
        for (int corner = 0; corner < 4; ++corner) {
            gpu.texCoord(kShapeCorners[corner]);
            gpu.vertex(quad[static_cast<size_t>(corner)]);
        }
    }
    gpu.end();
    gpu.popMatrices();
}

// One busy level frame after another at phone size (arguments: width, height); glFinish makes
// each frame's GPU work count. Runs on SDL's offscreen driver unless SDL_VIDEODRIVER says
// otherwise (x11 under xvfb-run); LP_NUM_THREADS sets how many cores the software renderer uses.
void levelFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    WindowOptions options;
    options.width = width;
    options.height = height;
    std::string error;
    auto window = Window::open(options, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    const GameContent content = makeGameContent();
    RendererOptions rendererOptions;
    rendererOptions.look = content.look;
    Renderer renderer(rendererOptions, content.meshes);
    GlesGpu gpu;
    SnowShaders::registerIn(gpu.shaders());
    const TextureId path = gpu.makeRenderTexture(256, 256, ColorFormat::Rgba8, 16);
    gpu.makeResident(path);
    const MaterialId footprint = gpu.makeMaterial(gpu.findShader(SnowShaders::kFootprint));
    gpu.setTexture(footprint, SnowShaders::kFootprintShape, FootprintShapes::texture(gpu, "Boot"));
    const std::vector<std::array<Vec3, 4>> quads = LevelFrame::footprints();
    // Built ahead so that only drawing is timed; the walkers move from frame to frame.
    std::vector<RenderFrame> frames;
    for (int index = 0; index < 60; ++index) {
        frames.push_back(
            LevelFrame::build(content.meshes, width, height, static_cast<float>(index) / 60.0f));
        // The level's one surface is its snow ground.
        frames.back().surfaces.front().texture = gpu.nativeTexture(path);
        frames.back().surfaces.front().coverage = gpu.coverage(path);
    }
    renderer.draw(frames.front());
    glFinish();
    size_t next = 0;
    for (auto _ : state) {
        pressFootprints(gpu, path, footprint, quads);
        renderer.draw(frames[next]);
        glFinish();
        next = (next + 1) % frames.size();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["meshes"] = renderer.stats().meshInstances;
    state.SetLabel(window->driver() + ", " + window->glVersion());
}

BENCHMARK(levelFrame)
    ->ArgNames({"width", "height"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
}  // namespace dw
