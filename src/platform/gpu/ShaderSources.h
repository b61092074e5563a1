/*
 * Hands out shader text as strings, in vertex and fragment pairs. The rect and text programs of
 * the interface share uiVertex(), and the ground pair is asked for by a GroundShading, which has
 * to match between its two halves.
 */
#pragma once

#include <string>

#include "platform/gpu/GroundShading.h"

namespace dw {

// GLSL ES 3.00 sources of every program the renderer uses.
class ShaderSources {
public:
    static std::string sceneVertex();
    static std::string sceneFragment();
    static std::string groundVertex(GroundShading shading);
    static std::string groundFragment(GroundShading shading);
    static std::string shadowVertex();
    static std::string shadowFragment();
    static std::string footprintVertex();
    static std::string footprintFragment();
    static std::string particleVertex();
    static std::string particleFragment();
    static std::string uiVertex();
    static std::string uiRectFragment();
    static std::string uiTextFragment();
};

}  // namespace dw
