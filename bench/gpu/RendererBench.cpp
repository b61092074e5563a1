#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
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

// What drawing a busy level frame needs, at phone size (arguments: width, height). Runs on
// SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise (x11 under xvfb-run);
// LP_NUM_THREADS sets how many cores the software renderer uses.
struct LevelFrames {
    explicit LevelFrames(benchmark::State& state) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        const auto width = static_cast<int>(state.range(0));
        const auto height = static_cast<int>(state.range(1));
        WindowOptions options;
        options.width = width;
        options.height = height;
        std::string error;
        window = Window::open(options, error);
        if (!window) {
            state.SkipWithError(error.c_str());
            return;
        }
        content = makeGameContent();
        RendererOptions rendererOptions;
        rendererOptions.look = content.look;
        renderer = std::make_unique<Renderer>(rendererOptions, content.meshes);
        gpu = std::make_unique<GlesGpu>();
        SnowShaders::registerIn(gpu->shaders());
        path = gpu->makeRenderTexture(256, 256, ColorFormat::Rgba8, 16);
        gpu->makeResident(path);
        footprint = gpu->makeMaterial(gpu->findShader(SnowShaders::kFootprint));
        gpu->setTexture(footprint, SnowShaders::kFootprintShape,
                        FootprintShapes::texture(*gpu, "Boot"));
        quads = LevelFrame::footprints();
        // Built ahead so that only drawing is timed; the walkers move from frame to frame.
        for (int index = 0; index < 60; ++index) {
            frames.push_back(LevelFrame::build(content.meshes, width, height,
                                               static_cast<float>(index) / 60.0f));
            // The level's one surface is its snow ground.
            frames.back().surfaces.front().texture = gpu->nativeTexture(path);
            frames.back().surfaces.front().coverage = gpu->coverage(path);
        }
        renderer->draw(frames.front());
        glFinish();
    }

    // The next frame, its footprints pressed afresh as every frame of a walk does.
    void drawNext() {
        pressFootprints(*gpu, path, footprint, quads);
        renderer->draw(frames[next]);
        next = (next + 1) % frames.size();
    }

    void count(benchmark::State& state) const {
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
        state.counters["draw_calls"] = renderer->stats().drawCalls;
        state.counters["meshes"] = renderer->stats().meshInstances;
        state.SetLabel(window->driver() + ", " + window->glVersion());
    }

    std::unique_ptr<Window> window;
    GameContent content;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<GlesGpu> gpu;
    TextureId path{};
    MaterialId footprint{};
    std::vector<std::array<Vec3, 4>> quads;
    std::vector<RenderFrame> frames;
    size_t next = 0;
};

// One busy level frame after another; glFinish makes each frame's GPU work count.
void levelFrame(benchmark::State& state) {
    LevelFrames level(state);
    if (!level.window) {
        return;
    }
    for (auto _ : state) {
        level.drawNext();
        glFinish();
    }
    level.count(state);
}

// The same frames while a scene change fades: the last scene's picture laid over each (third
// argument: its opacity in hundredths).
void levelFrameUnderHeldPicture(benchmark::State& state) {
    LevelFrames level(state);
    if (!level.window) {
        return;
    }
    level.renderer->holdPicture();
    for (auto _ : state) {
        level.drawNext();
        level.renderer->drawHeldPicture(static_cast<float>(state.range(2)) / 100.0f);
        glFinish();
    }
    level.count(state);
}

// A frame of a scene change while the last scene's picture covers the new scene whole: the
// picture alone.
void heldPictureAlone(benchmark::State& state) {
    LevelFrames level(state);
    if (!level.window) {
        return;
    }
    level.renderer->holdPicture();
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    for (auto _ : state) {
        level.renderer->drawHeldPictureAlone(width, height);
        glFinish();
    }
    level.count(state);
}

// Keeping a scene's last picture: once per scene change, on top of that frame.
void holdPicture(benchmark::State& state) {
    LevelFrames level(state);
    if (!level.window) {
        return;
    }
    for (auto _ : state) {
        level.renderer->holdPicture();
        glFinish();
    }
}

BENCHMARK(levelFrame)
    ->ArgNames({"width", "height"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

BENCHMARK(levelFrameUnderHeldPicture)
    ->ArgNames({"width", "height", "opacity"})
    ->Args({540, 960, 50})
    ->Args({1080, 1920, 50})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

BENCHMARK(heldPictureAlone)
    ->ArgNames({"width", "height"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(holdPicture)
    ->ArgNames({"width", "height"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace dw
