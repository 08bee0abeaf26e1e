/*
 * Holds the GLSL for three programs: a depth pass seen from the light, the lit scene and the sky.
 * The scene's vertex stage turns each position into shadow map coordinates, and its fragment stage
 * compares them with the map through a shadow sampler. The sky rebuilds a view ray for each pixel
 * instead of using geometry. Scene and sky both clamp and then encode with an exponent of 1 / 2.2,
 * so the same linear colour comes out equal in both.
 */
#include "runtime/SceneShaders.h"

namespace engine {

// A mat4 attribute takes four locations, so iModel fills 3 to 6 and the next one starts at 7. The
// three iNormal vectors are the columns of the normal matrix, and the spare w of the first carries
// the world mapping flag. vShadowPosition drops w without dividing by it, so uShadowMatrix has to
// be affine and map the shadowed area to 0..1, the range the fragment stage tests.
const char* const kSceneVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iNormal0;
layout(location = 8) in vec4 iNormal1;
layout(location = 9) in vec4 iNormal2;
layout(location = 10) in vec4 iColour;
layout(location = 11) in vec4 iMaterial;

uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec3 vShadowPosition;
flat out vec4 vColour;
flat out vec4 vMaterial;
flat out float vWorldMapping;

void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vec3 normal = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal);
  vWorldPosition = world.xyz;
  vNormal = normal;
  vUv = aUv * iMaterial.zw;
  vColour = iColour;
  vMaterial = iMaterial;
  vWorldMapping = iNormal0.w;
  // Looking the shadow up a little off the surface keeps it from shadowing itself.
  vShadowPosition = (uShadowMatrix * vec4(world.xyz + normal * uShadowNormalOffset, 1.0)).xyz;
  gl_Position = uViewProjection * world;
}
)";

// Light is summed first, then tone mapped; emission is added after the curve so that it is not
// dimmed, and fog and encoding come last. World mapping projects along the largest axis of the
// normal: (0, 1, 0) takes its uv from xz. Smoothness 0 to 1 gives a shininess of 4 to 1024. A
// point light of range 10 at distance 5 fades to (1 - 0.5) squared, 0.25. Positions outside the
// shadow map count as lit. uPointLightCount must not exceed the array size of 8, and uTowardsSun
// must have unit length.
const char* const kSceneFragmentShader = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec3 vShadowPosition;
flat in vec4 vColour;
flat in vec4 vMaterial;
flat in float vWorldMapping;

uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uShadowsOn;
uniform vec2 uShadowFade;  // start distance, 1 / fade length
uniform vec3 uCameraPosition;
uniform vec3 uTowardsSun;
uniform vec3 uSunColour;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uPointLightCount;
uniform vec4 uPointLightPositionRange[8];
uniform vec3 uPointLightColour[8];
uniform vec3 uFogColour;
uniform vec2 uFog;  // start distance, 1 / fade length; 0 when off

out vec4 fragColour;

float sunVisibility(float distanceToCamera) {
  if (uShadowsOn == 0) return 1.0;
  vec3 p = vShadowPosition;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float lit = texture(uShadowMap, p);
  return mix(lit, 1.0, clamp((distanceToCamera - uShadowFade.x) * uShadowFade.y, 0.0, 1.0));
}

// A filmic curve: bright sunlit faces roll off instead of clipping to white.
vec3 toneMap(vec3 x) {
  return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

void main() {
  vec3 n = normalize(vNormal);
  vec2 uv = vUv;
  if (vWorldMapping > 0.5) {
    vec3 a = abs(n);
    vec2 planar = (a.y >= a.x && a.y >= a.z) ? vWorldPosition.xz : (a.x >= a.z ? vWorldPosition.zy : vWorldPosition.xy);
    uv = planar * vMaterial.zw;
  }
  vec4 albedo = vColour * texture(uTexture, uv);

  vec3 toCamera = uCameraPosition - vWorldPosition;
  float distanceToCamera = length(toCamera);
  toCamera /= max(distanceToCamera, 1e-4);
  float smoothness = vMaterial.x;
  float shininess = exp2(2.0 + 8.0 * smoothness);
  float specularStrength = mix(0.03, 0.7, smoothness * smoothness);

  float visibility = sunVisibility(distanceToCamera);
  float sunDiffuse = max(dot(n, uTowardsSun), 0.0);
  vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uSunColour * (sunDiffuse * visibility);
  float sunSpecular = pow(max(dot(n, normalize(uTowardsSun + toCamera)), 0.0), shininess);
  vec3 specular = uSunColour * (sunSpecular * specularStrength * visibility * step(0.0, sunDiffuse));

  for (int i = 0; i < uPointLightCount; ++i) {
    vec3 toLight = uPointLightPositionRange[i].xyz - vWorldPosition;
    float d = length(toLight);
    float fade = clamp(1.0 - d / uPointLightPositionRange[i].w, 0.0, 1.0);
    fade *= fade;
    vec3 l = toLight / max(d, 1e-4);
    light += uPointLightColour[i] * (max(dot(n, l), 0.0) * fade);
    specular += uPointLightColour[i] * (pow(max(dot(n, normalize(l + toCamera)), 0.0), shininess) * specularStrength * fade);
  }

  vec3 colour = toneMap(albedo.rgb * light + specular) + albedo.rgb * vMaterial.y;
  float fog = clamp((distanceToCamera - uFog.x) * uFog.y, 0.0, 1.0);
  colour = mix(colour, uFogColour, fog);
  fragColour = vec4(pow(clamp(colour, 0.0, 1.0), vec3(1.0 / 2.2)), albedo.a);
}
)";

// Uses locations 0 and 3 as the scene program does, so both can read the same vertex layout. The
// two must place vertices alike, or shadows would part from their objects.
const char* const kShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * (iModel * vec4(aPosition, 1.0));
}
)";

// The empty main is enough: the rasteriser supplies the depth, and no colour is output.
const char* const kShadowFragmentShader = R"(#version 330 core
void main() {}
)";

// One triangle that covers the viewport, drawn at the far plane so that only
// pixels no geometry covered are shaded.
const char* const kSkyVertexShader = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vNdc = corner;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Unprojects the pixel's point on the far plane and subtracts the camera position to get the view
// direction. Above the horizon the 0.6 power reaches the zenith colour early: up = 0.5 is already
// about 66% zenith. Below it the horizon colour darkens to 85%, reached at up = -0.25. The 400th
// power draws the small sun disc, the 12th its wide halo.
const char* const kSkyFragmentShader = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uTowardsSun;
uniform vec3 uSunColour;
out vec4 fragColour;
void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
  float up = direction.y;
  vec3 colour = up > 0.0 ? mix(uHorizon, uZenith, pow(up, 0.6)) : uHorizon * mix(1.0, 0.85, clamp(-up * 4.0, 0.0, 1.0));
  float glow = max(dot(direction, uTowardsSun), 0.0);
  colour += uSunColour * (pow(glow, 400.0) * 2.0 + pow(glow, 12.0) * 0.12);
  fragColour = vec4(pow(clamp(colour, 0.0, 1.0), vec3(1.0 / 2.2)), 1.0);
}
)";

}  // namespace engine
