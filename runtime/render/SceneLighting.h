#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace engine {

struct DirectionalLight {
  // The direction the light travels (from the sun towards the ground), world space.
  glm::vec3 direction{-0.55f, -0.72f, 0.25f};
  glm::vec3 colour{1.0f, 0.96f, 0.88f};
  float intensity = 1.15f;
  bool castsShadows = true;
  bool operator==(const DirectionalLight&) const = default;
};

struct PointLight {
  glm::vec3 positionMetres{0.0f};
  glm::vec3 colour{1.0f};
  float intensity = 1.0f;
  // Beyond this distance the light adds nothing; it fades smoothly up to it.
  float rangeMetres = 10.0f;
  bool operator==(const PointLight&) const = default;
};

struct SpotLight {
  glm::vec3 positionMetres{0.0f};
  // The way the cone points, world space.
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  glm::vec3 colour{1.0f};
  float intensity = 1.0f;
  float rangeMetres = 20.0f;
  // Full width of the cone; the light fades out over the outer fifth of it.
  float coneAngleDegrees = 50.0f;
  bool operator==(const SpotLight&) const = default;
};

struct FogSettings {
  bool enabled = true;
  // Fog starts at this depth (distance along the view direction) and is
  // complete at the end depth; it fades towards the sky's horizon colour.
  float startMetres = 60.0f;
  float endMetres = 250.0f;
  bool operator==(const FogSettings&) const = default;
};

// Lights of a frame. Ambient light is a hemisphere: surfaces facing up get the
// sky colour, surfaces facing down the ground colour.
struct SceneLighting {
  DirectionalLight sun;
  glm::vec3 ambientSkyColour{0.44f, 0.51f, 0.62f};
  glm::vec3 ambientGroundColour{0.30f, 0.28f, 0.26f};
  float ambientIntensity = 1.0f;
  // At most Renderer::kMaxPointLights are used, the nearest to the camera first.
  std::vector<PointLight> pointLights;
  // At most Renderer::kMaxSpotLights are used, those nearest to the camera.
  std::vector<SpotLight> spotLights;
  FogSettings fog;
  // 0 by day; up to 1 for a clear night sky full of stars.
  float starBrightness = 0.0f;
  bool operator==(const SceneLighting&) const = default;
};

}  // namespace engine
