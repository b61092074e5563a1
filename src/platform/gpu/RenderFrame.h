#pragma once

#include <string>
#include <vector>

#include "platform/gpu/MeshId.h"
#include "platform/math/Math.h"

namespace dw {

class CoverageGrid;

struct MeshDraw {
    MeshId mesh = kBoxMesh;  // looked up in the registry the renderer was made with
    Mat4 model{1.0f};
    Vec4 color{1.0f};  // alpha below 1 blends (drawn after the opaque meshes, far to near)
    bool receiveShadow = true;
    // Boned meshes only: phase of the walk cycle in radians, and how far the limbs swing (0
    // stands still).
    float walkPhase = 0.0f;
    float walkAmount = 0.0f;
};

// A short burst of particles (effects), drawn as camera-facing quads.
struct ParticleDraw {
    Vec3 position{0.0f};
    float size = 0.1f;
    Vec4 color{1.0f};
};

enum class TextAlign { Left, Center, Right };

// Interface items in screen pixels, origin at the top left; drawn in list order over the 3D view.
struct UiRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec4 color{1.0f};
    float cornerRadius = 0.0f;
};

struct UiText {
    std::string text;           // may carry <b>, <color=#rrggbb> and <size=N> tags
    Vec2 anchor{0.0f};          // where the line's horizontal anchor and vertical centre sit
    float pixelHeight = 32.0f;  // the font size in pixels (a <size=N> tag sets it to N)
    Vec4 color{1.0f};
    TextAlign align = TextAlign::Center;
    bool bold = false;
};

struct UiItem {
    enum class Kind { Rect, Text } kind = Kind::Rect;
    UiRect rect;
    UiText text;
};

struct RenderFrame {
    int width = 540;
    int height = 960;
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 cameraPosition{0.0f};
    Vec3 lightDirection{-0.4f, -1.0f, -0.3f};
    Vec4 clearColor{0.62f, 0.78f, 0.92f, 1.0f};
    std::vector<MeshDraw> meshes;
    std::vector<ParticleDraw> particles;
    std::vector<UiItem> ui;
    // The snow ground: its model matrix, and the GL texture of the prints pressed into it
    // (0 for untouched snow). The ground shows path texel (u, v) at its plane's local point
    // x = 0.5 - u, z = 0.5 - v. `pathCoverage`, when known, tells where that texture can hold
    // prints (null: anywhere).
    bool hasSnowGround = false;
    Mat4 snowGroundModel{1.0f};
    unsigned pathTexture = 0;
    const CoverageGrid* pathCoverage = nullptr;
};

}  // namespace dw
