#pragma once

#include "runtime/DrawBatcher.h"
#include "runtime/FrameView.h"
#include "runtime/GlProgram.h"
#include "runtime/GpuMesh.h"
#include "runtime/TextureLibrary.h"

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_map>

namespace engine {

struct RendererSettings {
  bool shadows = true;
  int shadowMapSizePx = 2048;
  // Shadows are drawn up to this distance from the camera and fade out before it.
  float shadowDistanceMetres = 70.0f;
};

struct RenderStats {
  std::size_t drawCalls = 0;
  std::size_t instances = 0;
  std::size_t triangles = 0;
};

// Draws the 3D part of a FrameView with OpenGL 3.3 core: lit, textured,
// instanced primitives and meshes, a sun shadow, a sky gradient and fog.
// Needs the window's context current. Leaves the viewport, scissor, depth and
// blend state as the UI drawing expects (full target, no scissor).
class Renderer {
 public:
  static constexpr int kMaxPointLights = 8;

  explicit Renderer(const RendererSettings& settings = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Several cameras compose: each draws into its own viewport, and
  // CameraClear::DepthOnly keeps what was drawn before.
  void render(const FrameView& frame, glm::ivec2 drawableSizePx);

  const RenderStats& lastStats() const { return stats_; }
  RendererSettings& settings() { return settings_; }

 private:
  struct CachedMesh {
    std::weak_ptr<const TriangleMesh> owner;
    std::unique_ptr<GpuMesh> gpu;  // null when the mesh cannot be drawn
  };

  void updateMeshCache(const std::vector<DrawItem>& items);
  const GpuMesh* meshFor(const DrawBatch& batch) const;
  void uploadInstances();
  bool renderShadowMap(const FrameView& frame, float aspect, glm::mat4& shadowMatrix);
  void drawBatches(bool blended, bool shadowCastersOnly);
  void setSceneUniforms(const FrameView& frame, const glm::mat4& viewProjection, const glm::mat4& shadowMatrix,
                        bool shadowsOn);
  void drawSky(const FrameView& frame, const glm::mat4& viewProjection);

  RendererSettings settings_;
  GlProgram sceneProgram_;
  GlProgram shadowProgram_;
  GlProgram skyProgram_;
  TextureLibrary textures_;
  DrawBatcher batcher_;
  std::array<std::unique_ptr<GpuMesh>, 5> primitiveMeshes_;
  std::unordered_map<const TriangleMesh*, CachedMesh> userMeshes_;
  GLuint instanceBuffer_ = 0;
  std::size_t instanceBufferBytes_ = 0;
  GLuint emptyVertexArray_ = 0;
  GLuint shadowTexture_ = 0;
  GLuint shadowFramebuffer_ = 0;
  int shadowTextureSizePx_ = 0;
  RenderStats stats_;
};

}  // namespace engine
