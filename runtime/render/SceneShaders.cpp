/*
 * Holds the GLSL for three kinds of drawing: the shaded scene, the depth-only shadow map and the
 * sky. The shadow pass stores depth as seen through uLightViewProjection, and the scene pass
 * compares against it at the place uShadowMatrix gives, so both matrices must describe the same
 * light view. The sky lies at depth 1.0, so over a depth buffer cleared to 1 its depth test has to
 * accept equal values. None of the texts has a #version line; GLSL wants that first, so it must be
 * put in front before compiling.
 */
#include "runtime/render/SceneShaders.h"

#include <string>

namespace engine {

// Each instance brings the three rows of an affine matrix, and a dot product per row places the
// vertex. Normals go through the same rows, so for a rotation with per-axis scale iNormalScale
// must be proportional to 1 / scale squared: a scale of 2 on x needs 1/4, which the matrix doubles
// to the correct 1/2. A common factor drops out in normalize. vShadowPosition is passed on without
// a division by w, so uShadowMatrix must be affine (an orthographic light) and end in the map's 0
// to 1 range.
const char* const kSceneVertexShader = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColour;
layout(location = 7) in vec4 iMaterial;
layout(location = 8) in vec4 iNormalScale;

uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec3 vShadowPosition;
flat out vec4 vColour;
flat out vec4 vMaterial;
out float vViewDepth;

void main() {
  vec4 local = vec4(aPosition, 1.0);
  vec4 world = vec4(dot(iRow0, local), dot(iRow1, local), dot(iRow2, local), 1.0);
  vec3 n = aNormal * iNormalScale.xyz;
  vec3 normal = normalize(vec3(dot(iRow0.xyz, n), dot(iRow1.xyz, n), dot(iRow2.xyz, n)));
  vWorldPosition = world.xyz;
  vNormal = normal;
  vUv = aUv * iMaterial.zw;
  vColour = iColour;
  vMaterial = iMaterial;
  // Looking the shadow up a little off the surface keeps it from shadowing itself.
  vShadowPosition = (uShadowMatrix * vec4(world.xyz + normal * uShadowNormalOffset, 1.0)).xyz;
  gl_Position = uViewProjection * world;
  // Clip w is the distance along the view direction, and unlike the distance
  // to the eye it interpolates exactly across big triangles (the ground).
  vViewDepth = gl_Position.w;
}
)";

namespace {

// Written for a software renderer as much as for a GPU: no pow/exp per pixel
// (powers by squaring, gamma 2 by a square root), point lights without a
// square root, and few filtered shadow lookups. POINT_LIGHTS, SPOT_LIGHTS,
// SHADOWS, TEXTURE (0 none, 1 the mesh's coordinates, 2 projected in the
// world) and GLOSSY are constants of each compiled variant: a software
// renderer runs both sides of a branch, and a loop with a uniform bound, for
// every pixel even when they are never taken, so each batch gets the variant
// that holds only the work its pixels need.
const char* const kSceneFragmentShaderBody = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec3 vShadowPosition;
flat in vec4 vColour;
flat in vec4 vMaterial;
in float vViewDepth;

uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowFade;  // start depth, 1 / fade length
uniform vec3 uCameraPosition;
uniform vec3 uTowardsSun;
uniform vec3 uSunColour;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
#if POINT_LIGHTS > 0
uniform vec4 uPointLightPositionRange[POINT_LIGHTS];  // xyz position, w 1 / range squared
uniform vec3 uPointLightColour[POINT_LIGHTS];
#endif
#if SPOT_LIGHTS > 0
uniform vec4 uSpotLightPositionRange[SPOT_LIGHTS];  // xyz position, w 1 / range squared
uniform vec4 uSpotLightDirectionCone[SPOT_LIGHTS];  // xyz unit direction, w cosine of the cone's half angle
uniform vec4 uSpotLightColourFade[SPOT_LIGHTS];     // rgb colour, w 1 / the cosine span of the cone's soft edge
#endif
#if SHADOWS > 1
uniform vec2 uShadowTapSpacing;  // between filter taps, in shadow-map coordinates
#endif
uniform vec3 uFogColour;
uniform vec2 uFog;  // start depth, 1 / fade length; 0 when off

out vec4 fragColour;

float sunVisibility() {
#if SHADOWS == 0
  return 1.0;
#else
  float fade = clamp((vViewDepth - uShadowFade.x) * uShadowFade.y, 0.0, 1.0);
  if (fade >= 1.0) return 1.0;
  // Outside the map its border (depth 1) reads as lit. An explicit level:
  // this runs in a branch, where implicit derivatives are undefined. Each
  // lookup already blends 2x2 depth comparisons; more taps widen the
  // penumbra into a soft edge.
#if SHADOWS == 1
  float lit = textureLod(uShadowMap, vShadowPosition, 0.0);
#elif SHADOWS == 4
  vec3 o = vec3(uShadowTapSpacing * 0.5, 0.0);
  float lit = 0.25 * (textureLod(uShadowMap, vShadowPosition - o, 0.0) + textureLod(uShadowMap, vShadowPosition + o, 0.0) +
                      textureLod(uShadowMap, vShadowPosition + vec3(o.x, -o.y, 0.0), 0.0) +
                      textureLod(uShadowMap, vShadowPosition + vec3(-o.x, o.y, 0.0), 0.0));
#else
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) {
      lit += textureLod(uShadowMap, vShadowPosition + vec3(vec2(x, y) * uShadowTapSpacing, 0.0), 0.0);
    }
  }
  lit *= 1.0 / 9.0;
#endif
  return mix(lit, 1.0, fade);
#endif
}

void main() {
  // Flat faces interpolate a unit normal; on curved ones the shortfall is a
  // few per cent, not worth a square root per pixel.
  vec3 n = vNormal;
#if TEXTURE == 0
  vec4 texel = vec4(1.0);
#else
#if TEXTURE == 2
  vec3 a = abs(n);
  vec2 planar = (a.y >= a.x && a.y >= a.z) ? vWorldPosition.xz : (a.x >= a.z ? vWorldPosition.zy : vWorldPosition.xy);
  vec2 uv = planar * vMaterial.zw;
#else
  vec2 uv = vUv;
#endif
  vec4 texel = texture(uTexture, uv);
#endif
  // Colours arrive in linear light; the texture is stored with gamma 2.
  vec4 albedo = vColour * vec4(texel.rgb * texel.rgb, texel.a);

  vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 specular = vec3(0.0);
  float sunFacing = dot(n, uTowardsSun);
  if (sunFacing > 0.0) {
    float visibility = sunVisibility();
    light += uSunColour * (sunFacing * visibility);
    // Only glossy materials get a highlight; matte ones (the ground) skip it whole.
#if GLOSSY
    float smoothness = vMaterial.x;
    vec3 toCamera = uCameraPosition - vWorldPosition;
    vec3 halfway = uTowardsSun + toCamera * inversesqrt(dot(toCamera, toCamera));
    float h = max(dot(n, halfway), 0.0) * inversesqrt(dot(halfway, halfway));
    float h2 = h * h, h4 = h2 * h2, h8 = h4 * h4, h16 = h8 * h8, h64 = h16 * h16 * h16 * h16;
    // Shininess from 8 to 64.
    float highlight = mix(h8, h64, smoothness);
    specular = uSunColour * (highlight * mix(0.03, 0.6, smoothness * smoothness) * visibility);
#endif
  }

#if POINT_LIGHTS > 0
  for (int i = 0; i < POINT_LIGHTS; ++i) {
    vec3 toLight = uPointLightPositionRange[i].xyz - vWorldPosition;
    float d2 = dot(toLight, toLight);
    float fade = max(1.0 - d2 * uPointLightPositionRange[i].w, 0.0);
    light += uPointLightColour[i] * (max(dot(n, toLight), 0.0) * inversesqrt(max(d2, 1e-6)) * fade * fade);
  }
#endif

#if SPOT_LIGHTS > 0
  for (int i = 0; i < SPOT_LIGHTS; ++i) {
    vec3 toLight = uSpotLightPositionRange[i].xyz - vWorldPosition;
    float d2 = dot(toLight, toLight);
    vec3 l = toLight * inversesqrt(max(d2, 1e-6));
    float fade = max(1.0 - d2 * uSpotLightPositionRange[i].w, 0.0);
    float cone = clamp((dot(l, -uSpotLightDirectionCone[i].xyz) - uSpotLightDirectionCone[i].w) * uSpotLightColourFade[i].w, 0.0, 1.0);
    light += uSpotLightColourFade[i].rgb * (max(dot(n, l), 0.0) * fade * fade * cone * cone);
  }
#endif

  vec3 colour = albedo.rgb * light + specular;
  // Linear up to 0.7, then an easing curve that reaches 1 at 1.3: sunlit
  // white keeps its shading instead of clipping flat.
  vec3 over = clamp((colour - 0.7) * (1.0 / 0.6), 0.0, 1.0);
  colour = min(colour, 0.7) + 0.3 * over * (2.0 - over) + albedo.rgb * vMaterial.y;
  float fog = clamp((vViewDepth - uFog.x) * uFog.y, 0.0, 1.0);
  colour = mix(colour, uFogColour, fog);
  fragColour = vec4(sqrt(clamp(colour, 0.0, 1.0)), albedo.a);
}
)";

}  // namespace

// Builds one variant by putting its constants in front of the shared body. A light count of 0
// removes the arrays as well as the loop, since GLSL allows no array of size 0. The loops run over
// every compiled slot, so a spare slot needs a black colour to add nothing. Light fades by the
// square of 1 - d2 / range squared: with range 10, a point 5 away gets 0.75 squared, about 0.56,
// and one at 10 gets 0. In the tone curve a colour of 1.0 gives over = 0.5 and comes out as 0.7 +
// 0.3 * 0.75 = 0.925.
std::string sceneFragmentShader(const SceneShaderVariant& variant) {
  // Each directive ends at its line break, so the breaks between them and before the body must
  // stay. The numbers have to match the body's #if tests: shadowTaps other than 0, 1 and 4 fall
  // into the nine-lookup loop, and a texture value other than 0 and 2 reads vUv.
  return "#define POINT_LIGHTS " + std::to_string(variant.pointLightSlots) + "\n#define SPOT_LIGHTS " +
         std::to_string(variant.spotLightSlots) + "\n#define SHADOWS " + std::to_string(variant.shadowTaps) + "\n#define TEXTURE " + std::to_string(static_cast<int>(variant.texture)) +
         "\n#define GLOSSY " + (variant.glossy ? "1" : "0") + "\n" +
         kSceneFragmentShaderBody;
}

// Uses the same attribute locations and the same row arithmetic as the scene's vertex shader, so
// one mesh and instance layout serves both and a caster's depth lies where its surface is drawn. A
// change to how the scene places vertices must be repeated here, or shadows come away from their
// objects.
const char* const kShadowVertexShader = R"(layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
uniform mat4 uLightViewProjection;
void main() {
  vec4 local = vec4(aPosition, 1.0);
  gl_Position = uLightViewProjection * vec4(dot(iRow0, local), dot(iRow1, local), dot(iRow2, local), 1.0);
}
)";

// Empty because the depth is written from gl_Position without any fragment output. Nothing is
// discarded either, so a texture's transparent parts cast a shadow like solid ones.
const char* const kShadowFragmentShader = R"(void main() {}
)";

// One triangle that covers the viewport, drawn at the far plane so that only
// pixels no geometry covered are shaded. The view ray is linear across the
// screen, so the vertices carry it and each pixel only normalises it.
const char* const kSkyVertexShader = R"(uniform mat3 uCameraRotation;
uniform vec2 uTanHalfFov;  // x, y
out vec3 vDirection;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vDirection = uCameraRotation * vec3(corner * uTanHalfFov, 1.0);
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kSkyFragmentShader = R"(in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uTowardsSun;
uniform vec3 uSunColour;
uniform float uStars;  // 0: none
out vec4 fragColour;
void main() {
  vec3 direction = normalize(vDirection);
  float up = direction.y;
  vec3 colour = up > 0.0 ? mix(uHorizon, uZenith, sqrt(up)) : uHorizon * (1.0 - 0.15 * clamp(-up * 4.0, 0.0, 1.0));
  float g = max(dot(direction, uTowardsSun), 0.0);
  float g2 = g * g, g4 = g2 * g2, g8 = g4 * g4;
  colour += uSunColour * (g8 * g4 * 0.12 + smoothstep(0.9993, 0.9997, g) * 2.0);
  if (uStars > 0.0 && up > 0.03) {
    // One star in about a thousand small cells of the sky, fixed to the
    // world's directions so they stay put as the camera turns.
    vec3 cell = floor(direction * 700.0);
    float h = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
    colour += vec3(step(0.9988, h) * uStars * fract(h * 977.0) * min(up * 8.0, 1.0));
  }
  fragColour = vec4(sqrt(clamp(colour, 0.0, 1.0)), 1.0);
}
)";

}  // namespace engine
