#include "look/GroundShaders.h"

#include "platform/gpu/ShaderSources.h"

namespace dw {

namespace {

// The ground's plane comes as a grid of cells in its local (x, z); kinds of cell that need less
// leave parts out (see GroundShading).
const char* const kGroundVertexMain = R"(
layout(location = 0) in vec2 aPlane;
uniform mat4 uGroundModel;
uniform vec3 uGroundUp;
uniform mat4 uViewProjection;
uniform mat4 uLightMatrix;
uniform float uNormalBias;
// Each kind of cell has its own program, and neighbours of two kinds share their edges'
// corners: the corners must land on the same screen points in every program, or cracks could open
// between the kinds.
invariant gl_Position;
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
    float edgeOn = 1.0 - clamp(dot(uGroundUp, toEye), 0.0, 1.0);
    vRim = edgeOn * edgeOn * edgeOn;
#endif
    gl_Position = uViewProjection * world;
}
)";

// The samplers are highp: a sampler's default precision is lowp, which makes its reads low
// precision and with them all arithmetic on them alone (the prints' firm edge, its smooth step
// and slope); a software renderer emulates that by rounding to half floats after every
// operation, and the prints' program cost about a fifth more for it.
//
// Flat snow: the light of its one facing comes worked out, and with it every product of
// uniforms alone, since a software renderer would multiply them again on every pixel. Lit
// snow is uLitLow + uLitRange * noise; a shadow takes away up to uSunLow + uSunRange * noise
// of it (the sun's share the shadow may hide); the rim light is uRimLight per unit of vRim.
const char* const kFlatGroundFragmentMain = R"(
uniform highp sampler2D uGroundNoise;
uniform vec3 uLitLow;
uniform vec3 uLitRange;
uniform vec3 uRimLight;
in vec2 vNoiseUv;
in float vRim;
#ifdef GROUND_SHADOWS
uniform vec3 uSunLow;
uniform vec3 uSunRange;
in vec3 vShadow;
#endif
out vec4 fragColor;

void main() {
    float drift = texture(uGroundNoise, vNoiseUv).r;
    vec3 color = uLitLow + uLitRange * drift + uRimLight * vRim;
#ifdef GROUND_SHADOWS
    color -= (uSunLow + uSunRange * drift) * (1.0 - sunShadow(vShadow));
#endif
    fragColor = vec4(color, 1.0);
}
)";

const char* const kPressedGroundFragmentMain = R"(
uniform highp sampler2D uPathTexture;
uniform highp sampler2D uGroundNoise;
uniform mat3 uGroundNormalMatrix;
uniform float uPathTexel;
uniform float uDentDepth;
uniform vec3 uGroundLow;
uniform vec3 uGroundHigh;
uniform vec3 uTrackColor;
in vec2 vNoiseUv;
#ifdef GROUND_SHADOWS
in vec3 vShadow;
#endif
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
    // A path texel spans a good part of a print, and filtering between texels smears one
    // print into the next: a firm edge keeps each print its own dent.
    float press = smoothstep(0.2, 0.55, texture(uPathTexture, vPathUv).r);
    vec2 slope = pressSlope(press);
    // The pressed ground lies lower; u and v run against local x and z, hence the signs.
    // One normalize after the matrix is enough: it is linear, so the length before it does not
    // change the direction after.
    vec3 localNormal = vec3(-slope.x * uDentDepth, 1.0, -slope.y * uDentDepth);
    vec3 normal = normalize(uGroundNormalMatrix * localNormal);
    float drift = texture(uGroundNoise, vNoiseUv).r;
    vec3 surface = mix(uGroundLow, uGroundHigh, drift);
    vec3 base = mix(surface, uTrackColor, press * 0.7);
#ifdef GROUND_SHADOWS
    float sun = mix(1.0, sunShadow(vShadow), 0.8);
#else
    float sun = 1.0;
#endif
    vec3 color = lightSurface(base, normal, vWorld, sun, 1.0 - press * 0.12);
    fragColor = vec4(color, 1.0);
}
)";

const char* groundDefines(GroundShading shading) {
    switch (shading) {
        case GroundShading::Plain:
            return "";
        case GroundShading::Shaded:
            return "#define GROUND_SHADOWS\n";
        case GroundShading::PressedInSun:
            return "#define GROUND_PRINTS\n";
        case GroundShading::Pressed:
            break;
    }
    return "#define GROUND_SHADOWS\n#define GROUND_PRINTS\n";
}

}  // namespace

std::string GroundShaders::vertex(GroundShading shading) {
    return std::string{ShaderSources::header()} + groundDefines(shading) + kGroundVertexMain;
}

std::string GroundShaders::fragment(GroundShading shading) {
    const bool prints = shading == GroundShading::Pressed || shading == GroundShading::PressedInSun;
    const char* main = prints ? kPressedGroundFragmentMain : kFlatGroundFragmentMain;
    return std::string{ShaderSources::header()} + groundDefines(shading) +
           ShaderSources::lighting() + main;
}

}  // namespace dw
