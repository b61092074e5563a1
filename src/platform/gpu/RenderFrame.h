#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gpu/MeshId.h"
#include "platform/math/Math.h"

namespace dw {

class CoverageGrid;
struct ShaderInfo;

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

// A mesh renderer whose shader a render layer draws (ShaderUse::Surface): the renderer hands
// it to the layers as it is, and draws nothing of it itself.
struct SurfaceDraw {
    const ShaderInfo* shader = nullptr;
    MeshId mesh = kBoxMesh;
    Mat4 model{1.0f};
    Vec4 color{1.0f};
    // The GL texture bound to the shader's texture property in the renderer's material (0 for
    // none), and where that texture may show what was drawn into it (null: anywhere).
    std::uint32_t texture = 0;
    const CoverageGrid* coverage = nullptr;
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
    std::vector<SurfaceDraw> surfaces;
};

}  // namespace dw
