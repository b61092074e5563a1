#pragma once

#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

#include "look/GameMeshes.h"
#include "look/SnowGroundLayer.h"
#include "look/WinterLook.h"
#include "snow/SnowShaders.h"
#include "support/OffscreenGl.h"

namespace dw::test_support {

// The offscreen renderer with the game's meshes and winter look, its snow ground layer in
// reach, so that the pictures resemble play.
class SnowGroundGl : public OffscreenGl {
protected:
    RendererOptions rendererOptions() override {
        RendererOptions options;
        options.look = WinterLook::build();
        options.look.layers = {[this] {
            auto made = std::make_unique<SnowGroundLayer>(WinterLook::build().lighting,
                                                          WinterLook::ground());
            layer = made.get();
            return made;
        }};
        return options;
    }

    const MeshRegistry& meshes() const override {
        static const MeshRegistry registry = [] {
            MeshRegistry game;
            GameMeshes::registerIn(game);
            return game;
        }();
        return registry;
    }

    // The shader record a scene view would point the ground's surface at.
    static const ShaderInfo* snowGroundShader() {
        static const ShaderInfo shader = [] {
            ShaderRegistry shaders;
            SnowShaders::registerIn(shaders);
            return *shaders.info(shaders.find(SnowShaders::kSnowGround));
        }();
        return &shader;
    }

    // A snow ground `size` wide and deep at the origin, showing the prints of `path` (0: none).
    static SurfaceDraw snowGround(float size, std::uint32_t path = 0,
                                  const CoverageGrid* coverage = nullptr) {
        SurfaceDraw ground;
        ground.shader = snowGroundShader();
        ground.model = glm::scale(Mat4{1.0f}, {size, 1.0f, size});
        ground.texture = path;
        ground.coverage = coverage;
        return ground;
    }

    static void addSnowGround(RenderFrame& frame, float size) {
        frame.surfaces.push_back(snowGround(size));
    }

    // Owned by the renderer; made with it.
    SnowGroundLayer* layer = nullptr;
};

}  // namespace dw::test_support
