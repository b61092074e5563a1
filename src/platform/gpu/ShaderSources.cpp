/*
 * Holds the GLSL text of the renderer's programs and assembles each stage by joining fragments of
 * source. A stage is the common header, then any defines and shared functions, then its own main,
 * because GLSL needs a name declared before it is used. Meshes share one posing routine between
 * the visible pass and the shadow pass, and the lit surfaces share one lighting block. The ground
 * is compiled in variants chosen by GroundShading, whose two stages have to be built with the same
 * value for their inputs and outputs to match.
 */
#include "platform/gpu/ShaderSources.h"

namespace dw {

namespace {

// The version directive must be the very first line of a shader, so the text starts right after
// the opening parenthesis and join() gets this part first. Fragment shaders have no default float
// precision in GLSL ES. Giving both stages highp also lets them declare the same uniform, such as
// uCameraPosition in the flat ground, without a precision mismatch at link time.
const char* const kHeader = R"(#version 300 es
precision highp float;
precision highp int;
)";

// Mesh attributes and the walk cycle: limbs bound to a bone swing about its pivot on the x axis.
const char* const kMeshInput = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aPaint;
layout(location = 3) in float aBone;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aColor;
layout(location = 9) in vec4 aExtra;
uniform vec3 uBonePivot[4];
uniform float uBoneSwing[4];

mat4 instanceModel() { return mat4(aModel0, aModel1, aModel2, aModel3); }

// For a rotation times a scale the inverse transpose is the model with each axis divided by its
// squared length: far cheaper per vertex than inverse() and exact for everything but shear.
vec3 modelNormal(vec3 normal) {
    vec3 axes = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz),
                     dot(aModel2.xyz, aModel2.xyz));
    return normalize(mat3(aModel0.xyz, aModel1.xyz, aModel2.xyz) * (normal / max(axes, 1e-12)));
}

vec3 swingAboutX(vec3 v, float angle) {
    float c = cos(angle);
    float s = sin(angle);
    return vec3(v.x, v.y * c - v.z * s, v.y * s + v.z * c);
}

void posed(out vec3 position, out vec3 normal) {
    position = aPosition;
    normal = aNormal;
    int bone = int(aBone + 0.5);
    float phase = aExtra.x;
    float amount = aExtra.y;
    if (bone > 0) {
        float angle = amount * uBoneSwing[bone - 1] * sin(phase);
        vec3 pivot = uBonePivot[bone - 1];
        position = pivot + swingAboutX(position - pivot, angle);
        normal = swingAboutX(normal, angle);
    }
    // A small bob on every step: twice per cycle.
    position.y += amount * 0.035 * abs(sin(phase));
}
)";

// Lighting shared by the scene and the ground. Points outside the shadow map's square count as
// lit. uLightDirection points toward the sun, since a positive dot product with the normal is the
// bright side. The smoothstep wraps light a little past the edge: a facing of 0.3 is halfway from
// -0.15 to 0.75 and gives 0.5, and a facing of 0 still gives about 0.07. Shadow scales only the
// sun's part and occlusion only the ambient and rim, so a shadowed surface never goes black from
// shadow alone.
const char* const kLighting = R"(
uniform highp sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec3 uLightDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;

float sunShadow(vec3 coord) {
    if (coord.x <= 0.0 || coord.x >= 1.0 || coord.y <= 0.0 || coord.y >= 1.0) {
        return 1.0;
    }
    return texture(uShadowMap, coord);
}

vec3 lightSurface(vec3 base, vec3 normal, vec3 world, float shadow, float occlusion) {
    float facing = dot(normal, uLightDirection);
    float diffuse = smoothstep(-0.15, 0.75, facing) * shadow;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, normal.y * 0.5 + 0.5) * occlusion;
    vec3 toEye = normalize(uCameraPosition - world);
    float rim = pow(1.0 - clamp(dot(normal, toEye), 0.0, 1.0), 3.0);
    return base * (ambient + uSunColor * diffuse) + rim * 0.12 * uSkyAmbient * occlusion;
}
)";

// The paint's alpha picks how far the instance colour tints a vertex: at 0 the paint shows
// unchanged, at 1 it is multiplied by the instance colour. Opacity comes from the instance alone.
// The shadow lookup is moved along the world normal by uNormalBias before projection, which keeps
// a surface from shadowing itself; the drawn position is not moved.
const char* const kSceneVertexMain = R"(
uniform mat4 uViewProjection;
uniform mat4 uLightMatrix;
uniform float uNormalBias;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vShadow;
out float vReceive;

void main() {
    vec3 position;
    vec3 normal;
    posed(position, normal);
    mat4 model = instanceModel();
    vec4 world = model * vec4(position, 1.0);
    vNormal = modelNormal(normal);
    vWorld = world.xyz;
    vColor = vec4(mix(aPaint.rgb, aColor.rgb * aPaint.rgb, aPaint.a), aColor.a);
    vShadow = (uLightMatrix * vec4(world.xyz + vNormal * uNormalBias, 1.0)).xyz;
    vReceive = aExtra.z;
    gl_Position = uViewProjection * world;
}
)";

// The interpolated normal is normalized again because blending between vertices shortens it.
// Occlusion is 0.62 at ground height and below, 0.81 at 0.175 above it, and 1 from 0.35 up.
const char* const kSceneFragmentMain = R"(
uniform float uGroundHeight;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vShadow;
in float vReceive;
out vec4 fragColor;

void main() {
    vec3 normal = normalize(vNormal);
    float shadow = vReceive > 0.5 ? sunShadow(vShadow) : 1.0;
    // Whatever stands on the ground darkens toward its foot, as if the ground hid some sky.
    float occlusion = mix(0.62, 1.0, smoothstep(0.0, 0.35, vWorld.y - uGroundHeight));
    fragColor = vec4(lightSurface(vColor.rgb, normal, vWorld, shadow, occlusion), vColor.a);
}
)";

// The ground's plane comes as a grid of cells in its local (x, z); kinds of cell that need less
// leave parts out (see GroundShading).
const char* const kGroundVertexMain = R"(
layout(location = 0) in vec2 aPlane;
uniform mat4 uGroundModel;
uniform vec3 uGroundUp;
uniform mat4 uViewProjection;
uniform mat4 uLightMatrix;
uniform float uNormalBias;
out vec2 vNoiseUv;
#ifdef GROUND_SHADOWS
out vec3 vShadow;
#endif
#ifdef GROUND_PRINTS
out vec3 vWorld;
out vec2 vPathUv;
#else
uniform vec3 uCameraPosition;
out float vRim;
#endif

void main() {
    vec4 world = uGroundModel * vec4(aPlane.x, 0.0, aPlane.y, 1.0);
    vNoiseUv = world.xz * 0.1;
#ifdef GROUND_SHADOWS
    vShadow = (uLightMatrix * vec4(world.xyz + uGroundUp * uNormalBias, 1.0)).xyz;
#endif
#ifdef GROUND_PRINTS
    vWorld = world.xyz;
    // The footprint stamps put world +x toward smaller u and world +z toward smaller v.
    vPathUv = vec2(0.5 - aPlane.x, 0.5 - aPlane.y);
#else
    // Flat snow faces one way, so its rim light changes too slowly across a few cells to be
    // worth working out per pixel.
    vec3 toEye = normalize(uCameraPosition - world.xyz);
    vRim = pow(1.0 - clamp(dot(uGroundUp, toEye), 0.0, 1.0), 3.0);
#endif
    gl_Position = uViewProjection * world;
}
)";

// Flat snow: the light of its one facing comes worked out (uFlatAmbient, and uFlatSun for the
// sun's share), as lightSurface would give it with no prints.
const char* const kFlatGroundFragmentMain = R"(
uniform sampler2D uGroundNoise;
uniform vec3 uGroundLow;
uniform vec3 uGroundHigh;
uniform vec3 uFlatAmbient;
uniform vec3 uFlatSun;
in vec2 vNoiseUv;
in float vRim;
#ifdef GROUND_SHADOWS
in vec3 vShadow;
#endif
out vec4 fragColor;

void main() {
    vec3 base = mix(uGroundLow, uGroundHigh, texture(uGroundNoise, vNoiseUv).r);
#ifdef GROUND_SHADOWS
    float sun = mix(1.0, sunShadow(vShadow), 0.8);
#else
    float sun = 1.0;
#endif
    fragColor = vec4(base * (uFlatAmbient + uFlatSun * sun) + vRim * 0.12 * uSkyAmbient, 1.0);
}
)";

// Snow with prints, lit per pixel. pressSlope solves a two by two system that turns screen
// derivatives into derivatives along u and v: if u changes only across and v only down the screen,
// it reduces to pressX over the u step and pressY over the v step. A near-zero area would divide
// by almost nothing, so it counts as level. Full press mixes in 70% of the track colour and lowers
// occlusion to 0.88; full shadow leaves 20% of the sun. The flat shader uses the same 0.8 and rim
// strength, so change both together or seams show between cells.
const char* const kPressedGroundFragmentMain = R"(
uniform sampler2D uPathTexture;
uniform sampler2D uGroundNoise;
uniform mat3 uGroundNormalMatrix;
uniform float uPathTexel;
uniform float uDentDepth;
uniform vec3 uGroundLow;
uniform vec3 uGroundHigh;
uniform vec3 uTrackColor;
in vec2 vNoiseUv;
in vec3 vShadow;
in vec3 vWorld;
in vec2 vPathUv;
out vec4 fragColor;

// The slope of the pressed ground per texel, from how the press and the texture coordinates
// change between neighbouring pixels: one texture read instead of one per neighbour.
vec2 pressSlope(float press) {
    vec2 acrossX = dFdx(vPathUv);
    vec2 acrossY = dFdy(vPathUv);
    float pressX = dFdx(press);
    float pressY = dFdy(press);
    float area = acrossX.x * acrossY.y - acrossX.y * acrossY.x;
    if (abs(area) < 1e-14) {
        return vec2(0.0);
    }
    vec2 perUv = vec2(acrossY.y * pressX - acrossX.y * pressY,
                      acrossX.x * pressY - acrossY.x * pressX) / area;
    return perUv * uPathTexel * 2.0;
}

void main() {
    float press = texture(uPathTexture, vPathUv).r;
    vec2 slope = pressSlope(press);
    // The pressed ground lies lower; u and v run against local x and z, hence the signs.
    vec3 localNormal = normalize(vec3(-slope.x * uDentDepth, 1.0, -slope.y * uDentDepth));
    vec3 normal = normalize(uGroundNormalMatrix * localNormal);
    float drift = texture(uGroundNoise, vNoiseUv).r;
    vec3 surface = mix(uGroundLow, uGroundHigh, drift);
    vec3 base = mix(surface, uTrackColor, press * 0.7);
    float shadow = sunShadow(vShadow);
    vec3 color = lightSurface(base, normal, vWorld, mix(1.0, shadow, 0.8), 1.0 - press * 0.12);
    fragColor = vec4(color, 1.0);
}
)";

// Poses vertices with the same posed() as the visible pass, so the shadow of a swinging limb
// follows the limb.
const char* const kShadowVertexMain = R"(
uniform mat4 uLightViewProjection;
void main() {
    vec3 position;
    vec3 normal;
    posed(position, normal);
    gl_Position = uLightViewProjection * instanceModel() * vec4(position, 1.0);
}
)";

// No colour is written; the depth test stores the depth without help. OpenGL ES still needs a
// fragment stage to link a program.
const char* const kShadowFragmentMain = R"(
void main() {}
)";

// Positions arrive already in clip space, so the stamp's place and turn must be worked out before
// upload.
const char* const kFootprintVertexMain = R"(
layout(location = 0) in vec2 aClip;
layout(location = 1) in vec2 aShapeUv;
out vec2 vShapeUv;
void main() {
    vShapeUv = aShapeUv;
    gl_Position = vec4(aClip, 0.0, 1.0);
}
)";

// The shape's red value fills all four channels, so alpha carries the same strength as the colour
// when blending.
const char* const kFootprintFragmentMain = R"(
uniform sampler2D uFootShape;
in vec2 vShapeUv;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uFootShape, vShapeUv).r); }
)";

// aPosition is the final world position of a quad's corner, with the size already applied; aCorner
// only tells the fragment stage where in the quad it is.
const char* const kParticleVertexMain = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A round spark with a pale middle: the centre is mixed 35% toward white, so pure red becomes (1,
// 0.35, 0.35). From radius 0.45 the colour is pure and starts to fade, and at 1 it is gone, which
// hides the quad's corners.
const char* const kParticleFragmentMain = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float radius = length(vCorner);
    float alpha = 1.0 - smoothstep(0.45, 1.0, radius);
    vec3 core = mix(vColor.rgb, vec3(1.0), (1.0 - smoothstep(0.0, 0.45, radius)) * 0.35);
    fragColor = vec4(core, vColor.a * alpha);
}
)";

// Works in pixels with y down from the top left, hence the flipped y. On an 800 by 600 screen,
// pixel (200, 150) gives -0.5 on both axes and lands at (-0.5, 0.5).
const char* const kUiVertexMain = R"(
layout(location = 0) in vec2 aCorner;
uniform vec4 uBox;
uniform vec2 uScreen;
out vec2 vPixel;
out vec2 vUv;
void main() {
    vPixel = mix(uBox.xy, uBox.zw, aCorner);
    vUv = aCorner;
    vec2 clip = vPixel / uScreen * 2.0 - 1.0;
    gl_Position = vec4(clip.x, -clip.y, 0.0, 1.0);
}
)";

// Edge is the signed distance in pixels to a rounded rectangle, negative inside. For a 100 by 40
// box of radius 10, the middle of the right side has q = (10, -10), so edge is 10 + 0 - 10 = 0 and
// coverage is 0.5. Coverage reaches 1 half a pixel inside and 0 half a pixel outside, so uBox has
// to extend slightly past uRect for the outer half of that fade to be drawn.
const char* const kUiRectFragmentMain = R"(
uniform vec4 uRect;
uniform float uRadius;
uniform vec4 uColor;
in vec2 vPixel;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec2 centre = (uRect.xy + uRect.zw) * 0.5;
    vec2 halfSize = (uRect.zw - uRect.xy) * 0.5;
    vec2 q = abs(vPixel - centre) - halfSize + uRadius;
    float edge = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
    fragColor = vec4(uColor.rgb, uColor.a * clamp(0.5 - edge, 0.0, 1.0));
}
)";

// The tint multiplies alpha too: white leaves the texture as it is, and a lower alpha fades the
// whole text.
const char* const kUiTextFragmentMain = R"(
uniform sampler2D uText;
uniform vec4 uColor;
in vec2 vPixel;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = texture(uText, vUv) * uColor; }
)";

const char* groundDefines(GroundShading shading) {
    switch (shading) {
        case GroundShading::Plain:
            return "";
        case GroundShading::Shaded:
            return "#define GROUND_SHADOWS\n";
        // Pressed leaves the switch for the return below, which also covers a value outside the
        // enum with the fullest variant.
        case GroundShading::Pressed:
            break;
    }
    return "#define GROUND_SHADOWS\n#define GROUND_PRINTS\n";
}

std::string join(std::initializer_list<const char*> parts) {
    std::string source;
    for (const char* part : parts) {
        source += part;
    }
    return source;
}

}  // namespace

std::string ShaderSources::sceneVertex() {
    return join({kHeader, kMeshInput, kSceneVertexMain});
}

std::string ShaderSources::sceneFragment() {
    return join({kHeader, kLighting, kSceneFragmentMain});
}

std::string ShaderSources::groundVertex(GroundShading shading) {
    // The defines go after the header, since nothing may precede the version line, and before the
    // code that tests them.
    return join({kHeader, groundDefines(shading), kGroundVertexMain});
}

std::string ShaderSources::groundFragment(GroundShading shading) {
    // Plain and Shaded share one main and differ by the shadow define; Pressed has its own, which
    // reads vWorld and vPathUv instead of vRim.
    const char* main =
        shading == GroundShading::Pressed ? kPressedGroundFragmentMain : kFlatGroundFragmentMain;
    return join({kHeader, groundDefines(shading), kLighting, main});
}

std::string ShaderSources::shadowVertex() {
    // Sharing kMeshInput also keeps the attribute locations equal to the scene's, so the same
    // vertex layout serves both passes.
    return join({kHeader, kMeshInput, kShadowVertexMain});
}

std::string ShaderSources::shadowFragment() {
    return join({kHeader, kShadowFragmentMain});
}

std::string ShaderSources::footprintVertex() {
    return join({kHeader, kFootprintVertexMain});
}

std::string ShaderSources::footprintFragment() {
    return join({kHeader, kFootprintFragmentMain});
}

std::string ShaderSources::particleVertex() {
    return join({kHeader, kParticleVertexMain});
}

std::string ShaderSources::particleFragment() {
    return join({kHeader, kParticleFragmentMain});
}

std::string ShaderSources::uiVertex() {
    // One vertex stage serves both rectangles and text, so its outputs must suit both fragment
    // stages.
    return join({kHeader, kUiVertexMain});
}

std::string ShaderSources::uiRectFragment() {
    return join({kHeader, kUiRectFragmentMain});
}

std::string ShaderSources::uiTextFragment() {
    return join({kHeader, kUiTextFragmentMain});
}

}  // namespace dw
