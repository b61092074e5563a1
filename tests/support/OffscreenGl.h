#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "platform/gpu/Renderer.h"
#include "platform/gpu/Window.h"

namespace dw::test_support {

// A small window on SDL's offscreen driver (real GLES, no display) and a renderer on it: the
// primitive meshes under plain light, unless a fixture built on it chooses a look and meshes.
class OffscreenGl : public testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 240;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions options;
        options.width = windowSize().x;
        options.height = windowSize().y;
        std::string error;
        window = Window::open(options, error);
        ASSERT_NE(window, nullptr) << error;
        renderer = std::make_unique<Renderer>(rendererOptions(), meshes());
    }

    // The window's size; a fixture that draws at several sizes asks for its largest.
    virtual glm::ivec2 windowSize() const { return {kWidth, kHeight}; }
    virtual RendererOptions rendererOptions() { return {}; }
    virtual const MeshRegistry& meshes() const {
        static const MeshRegistry primitives;
        return primitives;
    }

    // A camera behind and above the origin, looking at it.
    static RenderFrame frameLookingAtOrigin() {
        RenderFrame frame;
        frame.width = kWidth;
        frame.height = kHeight;
        frame.cameraPosition = {0.0f, 6.0f, -8.0f};
        frame.view = glm::lookAt(frame.cameraPosition, Vec3{0.0f}, Vec3{0.0f, 1.0f, 0.0f});
        frame.projection = glm::perspective(glm::radians(50.0f),
                                            static_cast<float>(kWidth) / kHeight, 0.1f, 100.0f);
        return frame;
    }

    MeshDraw mesh(const std::string& name, Vec3 position, Vec3 scale, Vec4 color) const {
        MeshDraw draw;
        EXPECT_TRUE(meshes().find(name).has_value()) << name;
        draw.mesh = meshes().idOf(name);
        draw.model = glm::scale(glm::translate(Mat4{1.0f}, position), scale);
        draw.color = color;
        return draw;
    }

    // Screen pixel (from the top left) where a world point is drawn.
    static glm::ivec2 pixelOf(const RenderFrame& frame, Vec3 world) {
        Vec4 clip = frame.projection * frame.view * Vec4(world, 1.0f);
        Vec2 ndc = Vec2(clip) / clip.w;
        return {static_cast<int>(std::floor((ndc.x * 0.5f + 0.5f) * frame.width)),
                static_cast<int>(std::floor((0.5f - ndc.y * 0.5f) * frame.height))};
    }

    Image draw(const RenderFrame& frame) {
        renderer->draw(frame);
        return renderer->capture();
    }

    static Vec3 colorAt(const Image& image, glm::ivec2 pixel) {
        auto rgba = image.pixel(pixel.x, pixel.y);
        return Vec3{rgba[0], rgba[1], rgba[2]};
    }

    static float brightness(Vec3 color) { return (color.r + color.g + color.b) / 3.0f; }

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

}  // namespace dw::test_support
