#pragma once

#include <string>

namespace engine {

// Sources of the renderer's programs, without their #version line (GlProgram
// adds the context's). Attribute locations match GpuMesh.
extern const char* const kSceneVertexShader;
// How a batch's pixels are textured.
enum class SceneTexture { None = 0, MeshCoordinates = 1, WorldProjected = 2 };
struct SceneShaderVariant {
  int pointLightSlots = 0;  // room for this many point lights (0 for none)
  int spotLightSlots = 0;
  int shadowTaps = 0;  // lookups of the sun's shadow map: 0 (no shadow), 1, 4 or 9
  SceneTexture texture = SceneTexture::None;
  bool glossy = false;
  auto operator<=>(const SceneShaderVariant&) const = default;
};
std::string sceneFragmentShader(const SceneShaderVariant& variant);
extern const char* const kShadowVertexShader;
extern const char* const kShadowFragmentShader;
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;

}  // namespace engine
