#pragma once

#include "runtime/render/DrawBatcher.h"
#include "runtime/render/FrameView.h"
#include "runtime/render/GlProgram.h"
#include "runtime/render/GpuMesh.h"
#include "platform/render/GraphicsQuality.h"
#include "runtime/render/SceneShaders.h"
#include "runtime/render/ScaledTarget.h"
#include "runtime/render/StaticMerge.h"
#include "runtime/render/ShadowCacheKey.h"
#include "runtime/render/ShadowDepthTarget.h"
#include "runtime/render/ShadowFit.h"
#include "runtime/render/Frustum.h"
#include "runtime/image/TextureLibrary.h"

#include "runtime/gl/Gl.h"
#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

namespace engine {

struct RendererSettings {
  // Samples per pixel of the 3D view; 0 or 1 draws without anti-aliasing.
  int msaaSamples = 0;
  bool shadows = true;
  int shadowMapSizePx = 1024;
  // Lookups per shaded pixel: 1 blends the edge over one shadow-map texel,
  // 4 or 9 widen it into a soft penumbra.
  int shadowFilterTaps = 1;
  // Shadows are drawn up to this distance from the camera and fade out before it.
  float shadowDistanceMetres = 40.0f;
  // The 3D view is drawn at this fraction (0.25 to 1) of the window's pixels
  // along each side and stretched over it; the UI stays sharp. Below 1 the
  // shadow map shrinks by the same fraction: fewer pixels need fewer texels,
  // and the view is drawn without anti-aliasing (stretching smooths its edges).
  float renderScale = 1.0f;
  // Lights beyond these counts are left out, the farthest from the camera first.
  int maxPointLights = 8;
  int maxSpotLights = 4;
  // Items that stay unchanged are drawn joined into few meshes (StaticMerge);
  // off, each item is drawn as given (to compare the two).
  bool mergeStillItems = true;

  // The preset the player chooses in the settings.
  static RendererSettings forQuality(GraphicsQuality quality);
};

struct RenderStats {
  std::size_t drawCalls = 0;
  std::size_t instances = 0;  // in the camera's view, after culling
  std::size_t shadowInstances = 0;  // drawn into the shadow maps this frame
  std::size_t stillShadowInstances = 0;  // of them, into the kept map of what stands still (0: it was kept)
  std::size_t triangles = 0;  // of both passes
  std::size_t items = 0;  // handed to the passes: the frame's, with the joined ones counted as their meshes
  std::size_t mergedMeshes = 0;
  std::size_t mergedItems = 0;  // of the frame's items, those drawn in a joined mesh
};

// Draws the 3D part of a FrameView with OpenGL 3.3 core: lit, textured,
// instanced primitives and meshes, a sun shadow, point and spot lights, a
// sky gradient (with stars by night) and fog, multisampled when asked.
// Items outside the view (or, for the shadow, outside the sun's view of it)
// are culled; items that stay unchanged are drawn joined (StaticMerge). The
// still casters' shadow map is kept from frame to frame while the sun's view
// and those casters stay the same (DrawItem::moving). Needs the window's context current. Leaves the state the UI
// drawing expects: the whole target as viewport, no scissor, depth and blending off.
class Renderer {
 public:
  static constexpr int kMaxPointLights = 8;
  static constexpr int kMaxSpotLights = 4;

  explicit Renderer(const RendererSettings& settings = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Several cameras compose: each draws into its own viewport, and
  // CameraClear::DepthOnly keeps what was drawn before.
  void render(const FrameView& frame, glm::ivec2 drawableSizePx);

  const RenderStats& lastStats() const { return stats_; }
  const RendererSettings& settings() const { return settings_; }
  // Takes effect from the next frame (the settings screen switches presets in play).
  void setSettings(const RendererSettings& settings);
  // The render scale alone, which may change every frame (dynamic resolution).
  void setRenderScale(float scale) { settings_.renderScale = scale; }
  // Samples per pixel the last frame was drawn with (the driver may offer fewer than asked).
  int activeMsaaSamples() const { return msaaSamples_; }

 private:
  struct CachedMesh {
    std::weak_ptr<const TriangleMesh> owner;
    std::unique_ptr<GpuMesh> gpu;  // null when the mesh cannot be drawn
    float radius = 0.0f;
  };
  struct InstanceBuffer {
    GLuint buffer = 0;
    std::size_t capacityBytes = 0;
  };

  // The frame's items as the passes draw them: joined by the static merge when it is on.
  const std::vector<const DrawItem*>& itemsToDraw(const FrameView& frame);
  void updateMeshCache(const std::vector<const DrawItem*>& items);
  const GpuMesh* meshFor(const DrawBatch& batch) const;
  // The item's bounding sphere in the world: centre and radius.
  glm::vec4 worldBounds(const DrawItem& item) const;
  static void upload(const DrawBatcher& batcher, InstanceBuffer& target);
  // Renders the shadow map of `items`: the still casters' kept depth, the
  // moving ones drawn over a copy of it; false when there is to be no shadow this frame.
  bool renderShadowMap(const FrameView& frame, const std::vector<const DrawItem*>& items, float aspect,
                       const glm::mat4& viewProjection, glm::mat4& shadowMatrix);
  // Draws the still casters into their kept map unless it already holds them.
  void renderStillCasters(const std::vector<const DrawItem*>& items, const Frustum& lightVolume, const ShadowFit& fit);
  // An item's bounds when it casts a shadow into the light's volume.
  std::optional<glm::vec4> shadowCasterBounds(const DrawItem& item, const Frustum& lightVolume) const;
  // The scene program for a batch, in use and with the frame's uniforms set.
  using ProgramForBatch = std::function<GlProgram&(const DrawBatch&)>;
  // With `programFor`, shades each batch with its program and texture; without,
  // draws depth only (the shadow pass).
  void drawBatches(const DrawBatcher& batcher, const InstanceBuffer& instances, bool blended,
                   const ProgramForBatch* programFor);
  // The frame's lighting variant with the batch's texturing and highlight.
  static SceneShaderVariant variantFor(const DrawBatch& batch, SceneShaderVariant frameVariant);
  GlProgram& sceneProgram(const SceneShaderVariant& variant);
  // Texels along a side of the shadow map: the setting, shrunk with the render scale.
  int shadowMapSizePx() const;
  void setSceneUniforms(GlProgram& program, const FrameView& frame, const glm::mat4& viewProjection,
                        const glm::mat4& shadowMatrix, bool shadowsOn);
  void setLightUniforms(GlProgram& program, const std::vector<const PointLight*>& points, int pointSlots,
                        const std::vector<const SpotLight*>& spots, int spotSlots);
  // Binds the framebuffer the 3D view is drawn into: the multisampled one
  // when anti-aliasing is on (made again when the size or sample count changed).
  void bindViewTarget(glm::ivec2 drawableSizePx);
  // Copies the multisampled view's viewport to the window, averaging its samples.
  void resolveViewTarget(const glm::ivec4& viewport);
  void releaseMsaaTarget();
  void drawSky(const FrameView& frame, float aspect);

  RendererSettings settings_;
  // Compiled on first use, one per light room and shadow filter.
  std::map<SceneShaderVariant, std::unique_ptr<GlProgram>> scenePrograms_;
  GlProgram shadowProgram_;
  GlProgram skyProgram_;
  TextureLibrary textures_;
  StaticMerge staticMerge_;
  std::vector<const DrawItem*> unmerged_;
  DrawBatcher viewBatcher_;
  DrawBatcher shadowBatcher_;
  std::array<std::unique_ptr<GpuMesh>, 5> primitiveMeshes_;
  std::array<float, 5> primitiveRadii_{};
  std::unordered_map<const TriangleMesh*, CachedMesh> userMeshes_;
  InstanceBuffer viewInstances_;
  InstanceBuffer shadowInstances_;
  GLuint emptyVertexArray_ = 0;
  // The kept map with the moving casters drawn over it.
  ShadowDepthTarget shadowMap_;
  // The map the frame's shading reads: the kept one when nothing in it moves.
  const ShadowDepthTarget* sampledShadowMap_ = &shadowMap_;
  // The still casters' depth, kept while its key holds.
  ShadowDepthTarget stillShadowMap_;
  ShadowCacheKey stillShadowKey_;
  DrawBatcher stillShadowBatcher_;
  InstanceBuffer stillShadowInstances_;
  std::uint64_t meshUploads_ = 0;
  GLuint msaaFramebuffer_ = 0;
  GLuint msaaColour_ = 0;
  GLuint msaaDepth_ = 0;
  glm::ivec2 msaaSizePx_{0, 0};
  int msaaSamples_ = 0;
  // Made on first use, when the render scale is below 1.
  std::unique_ptr<ScaledTarget> scaledTarget_;
  RenderStats stats_;
};

}  // namespace engine
