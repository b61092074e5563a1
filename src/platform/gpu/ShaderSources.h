#pragma once

#include <string>

namespace dw {

// GLSL ES 3.00 sources of every program the renderer uses, and the parts a render layer's
// programs share with them.
class ShaderSources {
public:
    // The version and precision lines every program starts with.
    static const char* header();
    // The sun, its shadow map and the sky, as the meshes are lit: the uniforms the renderer
    // sets with a layer's lighting (RenderPass::applyLighting), sunShadow(coord) and
    // lightSurface(base, normal, world, shadow, occlusion).
    static const char* lighting();
    static std::string sceneVertex();
    static std::string sceneFragment();
    static std::string shadowVertex();
    static std::string shadowFragment();
    static std::string stampVertex();
    static std::string stampFragment();
    static std::string particleVertex();
    static std::string particleFragment();
    static std::string uiVertex();
    static std::string uiRectFragment();
    static std::string uiTextFragment();
};

}  // namespace dw
