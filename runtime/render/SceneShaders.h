#pragma once

#include <string>

namespace engine {

// GLSL 3.30 sources of the renderer's programs. Attribute locations match GpuMesh.
extern const char* const kSceneVertexShader;
// With room for this many point lights (0 for none), with or without the sun's shadow.
std::string sceneFragmentShader(int pointLightSlots, bool shadows);
extern const char* const kShadowVertexShader;
extern const char* const kShadowFragmentShader;
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;

}  // namespace engine
