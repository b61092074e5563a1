/*
 * Assembles GLSL ES 3.00 programs from string pieces. A getter such as sceneVertex() hands its
 * pieces to join(), which puts the version header first, then shared functions, then the main()
 * that calls them. The scene and shadow vertex shaders share the mesh attributes and the walk
 * pose, so a shadow bends with its caster. The pieces are tied together only by names and types: a
 * vertex stage's outputs must match the inputs of the fragment stage it is linked with, and
 * nothing here checks that before the GL compiles and links the result.
 */
#include "platform/gpu/ShaderSources.h"

namespace dw {

namespace {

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

// The shadow sampler states its precision because GLSL ES gives sampler2DShadow no default. Points
// beside the map count as lit. The light direction points toward the sun, and the sun term wraps a
// little past the terminator: a facing of 0.3 gives (0.3 + 0.15) / 0.9 = 0.5, hence half the sun.
// Shadow dims only the sun term, while occlusion dims the ambient light and the rim. The normal
// must have unit length, as normal.y picks between ground and sky.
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
    // A cube by multiplying: pow() costs a logarithm and an exponential on a software renderer.
    float edgeOn = 1.0 - clamp(dot(normal, toEye), 0.0, 1.0);
    float rim = edgeOn * edgeOn * edgeOn;
    return base * (ambient + uSunColor * diffuse) + rim * 0.12 * uSkyAmbient * occlusion;
}
)";

// The pose is applied in mesh space, before the instance's model matrix. Paint alpha says how far
// the instance colour tints the vertex: paint 0.8, instance 0.5 and alpha 0.5 give mix(0.8, 0.4,
// 0.5) = 0.6. The shadow lookup point is pushed out along the unit normal, so uNormalBias is in
// world units and keeps a surface from shadowing itself. There is no divide by w, so uLightMatrix
// has to be affine, as an orthographic light's is.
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

// Interpolation shortens normals between vertices, hence the normalize. The occlusion is 0.62 at
// or below the ground height, 0.81 at 0.175 above it, and 1 from 0.35 up.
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

// Calls the same posed() as the scene pass; the normal it yields is not needed for depth.
const char* const kShadowVertexMain = R"(
uniform mat4 uLightViewProjection;
void main() {
    vec3 position;
    vec3 normal;
    posed(position, normal);
    gl_Position = uLightViewProjection * instanceModel() * vec4(position, 1.0);
}
)";

// Depth comes from the rasterised position, so there is no colour to write, yet a GLES program
// still needs a fragment stage to link.
const char* const kShadowFragmentMain = R"(
void main() {}
)";

// The pass of a StampMax shader: the stamp's first channel in every channel; the blending
// that keeps the largest value is the GPU's state, not the program's.
const char* const kStampVertexMain = R"(
layout(location = 0) in vec2 aClip;
layout(location = 1) in vec2 aStampUv;
out vec2 vStampUv;
void main() {
    vStampUv = aStampUv;
    gl_Position = vec4(aClip, 0.0, 1.0);
}
)";

const char* const kStampFragmentMain = R"(
uniform sampler2D uStamp;
in vec2 vStampUv;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uStamp, vStampUv).r); }
)";

// Positions are already in world space and the corner does not move them: the caller must spread a
// particle's vertices itself. The corner only tells the fragment stage how far it is from the
// centre.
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

// The colour is 35% white at the centre and pure from radius 0.45 outward. Alpha is full up to
// 0.45, half at 0.725 and zero from 1, so the quad's corners stay invisible.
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

// Corners run from 0 to 1 and pick a point between the box's two ends, in pixels from the top
// left. Clip space has y upward, hence the sign change: on a 540 x 960 screen pixel (270, 240)
// becomes (0, 0.5).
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

// Signed distance to a rounded rectangle, negative inside, turned into coverage over one pixel.
// For a rectangle from (0, 0) to (100, 40) with radius 10, the point (100, 20) gives q = (10, -10)
// and distance 0, so half coverage; the corner (100, 40) gives about 4.1 and vanishes. The fade
// reaches half a pixel outside uRect, so uBox must extend that far to show it whole.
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

// The texture carries the text's own colours; uColor multiplies them, so opaque white leaves them
// as they are.
const char* const kUiTextFragmentMain = R"(
uniform sampler2D uText;
uniform vec4 uColor;
in vec2 vPixel;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = texture(uText, vUv) * uColor; }
)";

// Order matters to the caller: the header leads, and functions must stand before the main() that
// uses them.
std::string join(std::initializer_list<const char*> parts) {
    std::string source;
    for (const char* part : parts) {
        source += part;
    }
    return source;
}

}  // namespace

const char* ShaderSources::header() {
    return kHeader;
}

// Comes without the header; a program built from it has to put header() in front.
const char* ShaderSources::lighting() {
    return kLighting;
}

std::string ShaderSources::sceneVertex() {
    return join({kHeader, kMeshInput, kSceneVertexMain});
}

std::string ShaderSources::sceneFragment() {
    return join({kHeader, kLighting, kSceneFragmentMain});
}

std::string ShaderSources::shadowVertex() {
    return join({kHeader, kMeshInput, kShadowVertexMain});
}

std::string ShaderSources::shadowFragment() {
    return join({kHeader, kShadowFragmentMain});
}

std::string ShaderSources::stampVertex() {
    return join({kHeader, kStampVertexMain});
}

std::string ShaderSources::stampFragment() {
    return join({kHeader, kStampFragmentMain});
}

std::string ShaderSources::particleVertex() {
    return join({kHeader, kParticleVertexMain});
}

std::string ShaderSources::particleFragment() {
    return join({kHeader, kParticleFragmentMain});
}

// Serves both the rectangle and the text fragment stage, which is why it outputs pixel position
// and texture coordinate alike.
std::string ShaderSources::uiVertex() {
    return join({kHeader, kUiVertexMain});
}

std::string ShaderSources::uiRectFragment() {
    return join({kHeader, kUiRectFragmentMain});
}

std::string ShaderSources::uiTextFragment() {
    return join({kHeader, kUiTextFragmentMain});
}

}  // namespace dw
