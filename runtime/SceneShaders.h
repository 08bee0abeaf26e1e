#pragma once

namespace engine {

// GLSL 3.30 sources of the renderer's programs. Attribute locations match GpuMesh.
extern const char* const kSceneVertexShader;
extern const char* const kSceneFragmentShader;
extern const char* const kShadowVertexShader;
extern const char* const kShadowFragmentShader;
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;

}  // namespace engine
