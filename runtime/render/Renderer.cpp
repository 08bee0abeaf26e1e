/*
 * Draws a frame with OpenGL: still items may be joined, meshes are uploaded, the sun's shadow map
 * is brought up to date, and then the view is drawn as opaque batches, sky and blended batches.
 * renderView holds that order, and its steps rely on it: bounds and batches read the mesh cache
 * that updateMeshCache fills, and setSceneUniforms binds the map that renderShadowMap chose.
 * changeBetween works out whether redrawing a rectangle is enough, and renderChange draws it. The
 * OpenGL context has to be current from construction to destruction.
 */
#include "runtime/render/Renderer.h"

#include "platform/log/Log.h"
#include "runtime/render/CameraMatrices.h"
#include "runtime/render/Frustum.h"
#include "runtime/render/PrimitiveMeshes.h"
#include "runtime/render/SceneShaders.h"
#include "runtime/render/ShadowFit.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Lighting runs in linear light with a gamma of 2 (a square root on the way
// out is far cheaper than a power under a software renderer).
glm::vec3 toLinear(glm::vec3 srgb) {
  // Clamped before squaring, or a negative channel would come out positive. A channel of 0.5
  // becomes 0.25.
  const glm::vec3 c = glm::clamp(srgb, 0.0f, 1.0f);
  return c * c;
}

// The stored direction is the way the light travels, so it is turned round. One too short to
// normalise counts as a sun straight overhead.
glm::vec3 towardsSun(const DirectionalLight& sun) {
  const float length = glm::length(sun.direction);
  return length > 1e-6f ? -sun.direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

// Distance from the camera at which shadows have faded out completely.
float shadowReach(const FrameView& frame, const RendererSettings& settings) {
  // Never beyond the far plane, where nothing is drawn, and at least a metre past the near one, so
  // the shadowed depth is not empty: with a setting of 60, a far plane at 40 gives 40.
  return std::max(std::min(settings.shadowDistanceMetres, frame.camera.farClipMetres), frame.camera.nearClipMetres + 1.0f);
}

float tanHalfFov(const FrameCamera& camera) {
  // The clamp keeps the half angle below 90 degrees, where the tangent has no bound. A field of
  // view of 60 gives tan 30, about 0.577.
  return std::tan(glm::radians(std::clamp(camera.verticalFovDegrees, 1.0f, 179.0f)) * 0.5f);
}

// Shader variants have room for 0, 2, 4 or 8 lights of a kind.
int lightSlotsFor(std::size_t lights) {
  // Rounds up to the next size, so 3 lights take 4 slots and 5 take 8; this keeps the number of
  // shader variants small.
  for (int slots : {0, 2, 4}) {
    if (lights <= static_cast<std::size_t>(slots)) return slots;
  }
  return 8;
}

// The lights that shine into the view, nearest to the camera first (they
// matter most), at most `limit` of them.
template <typename LightType>
std::vector<const LightType*> lightsInView(const std::vector<LightType>& all, const Frustum& view, glm::vec3 eye, int limit) {
  // The pointers lead into `all`, which must outlive the result.
  std::vector<const LightType*> lights;
  for (const LightType& light : all) {
    // Dropping lights without range here also matters later: setLightUniforms divides by the range
    // squared.
    if (light.intensity > 0.0f && light.rangeMetres > 0.0f && view.intersectsSphere(light.positionMetres, light.rangeMetres))
      lights.push_back(&light);
  }
  std::sort(lights.begin(), lights.end(), [&](const LightType* a, const LightType* b) {
    return glm::distance(a->positionMetres, eye) < glm::distance(b->positionMetres, eye);
  });
  // A negative limit is raised to 0 before the conversion, which would otherwise turn it into a
  // huge count.
  if (lights.size() > static_cast<std::size_t>(std::max(limit, 0))) lights.resize(static_cast<std::size_t>(std::max(limit, 0)));
  return lights;
}

// Half the size of each primitive shape along its own axes (see Primitive).
glm::vec3 primitiveHalfSize(Primitive primitive) {
  // Has to match the sizes made in PrimitiveMeshes.cpp: worldBox builds on it, and a box too small
  // would leave old pixels standing after a partial redraw.
  switch (primitive) {
    case Primitive::Box:
    case Primitive::Sphere:
      return glm::vec3(0.5f);
    case Primitive::Cylinder:
    case Primitive::Capsule:
      return {0.5f, 1.0f, 0.5f};
    case Primitive::Plane:
      return {5.0f, 0.0f, 5.0f};
    case Primitive::Mesh:
      break;
  }
  return glm::vec3(0.0f);
}

// The same rule as in shadowCasterBounds. If the two came apart, a partial redraw could miss a
// shadow that the map does contain.
bool castsShadowMaterial(const DrawItem& item) {
  return item.castsShadow && !item.material.blended && item.material.baseColour.a >= 1.0f;
}

// Drawing only part of the view costs a copy of the whole kept frame first:
// past this share of the view, drawing it whole costs less.
constexpr float kMostChangedShare = 0.5f;

}  // namespace

RendererSettings RendererSettings::forQuality(GraphicsQuality quality) {
  // Starts from the defaults, and each case overrides only what it names; High, for instance,
  // leaves the light limits alone.
  RendererSettings s;
  switch (quality) {
    case GraphicsQuality::Low:
      s.shadows = false;
      s.shadowFilterTaps = 1;
      s.maxPointLights = 2;
      s.maxSpotLights = 2;
      break;
    case GraphicsQuality::Medium:
      // One filtered lookup: each further one costs a software renderer about
      // as much as the rest of the frame's shading.
      s.shadowFilterTaps = 1;
      s.maxPointLights = 4;
      s.maxSpotLights = 2;
      break;
    case GraphicsQuality::High:
      s.msaaSamples = 4;
      s.shadowMapSizePx = 2048;
      s.shadowFilterTaps = 9;
      s.shadowDistanceMetres = 60.0f;
      break;
  }
  return s;
}

Renderer::Renderer(const RendererSettings& settings)
    : settings_(settings),
      shadowProgram_(kShadowVertexShader, kShadowFragmentShader, "shadow"),
      skyProgram_(kSkyVertexShader, kSkyFragmentShader, "sky") {
  // Slot p belongs to the Primitive of value p; meshFor and worldBounds index the arrays by the
  // same cast.
  for (std::size_t p = 0; p < primitiveMeshes_.size(); ++p) {
    const TriangleMesh mesh = makePrimitiveMesh(static_cast<Primitive>(p));
    primitiveMeshes_[p] = std::make_unique<GpuMesh>(mesh);
    primitiveRadii_[p] = boundingRadius(mesh);
  }
  glGenBuffers(1, &viewInstances_.buffer);
  glGenBuffers(1, &shadowInstances_.buffer);
  glGenBuffers(1, &stillShadowInstances_.buffer);
  glGenVertexArrays(1, &emptyVertexArray_);
  // The initialiser list stored the settings unclamped; this call clamps them and compiles the
  // first scene program.
  setSettings(settings);
}

void Renderer::setSettings(const RendererSettings& settings) {
  settings_ = settings;
  // Clamped once here, so renderView can use the limits without checking them again.
  settings_.maxPointLights = std::clamp(settings_.maxPointLights, 0, kMaxPointLights);
  settings_.maxSpotLights = std::clamp(settings_.maxSpotLights, 0, kMaxSpotLights);
  // The common variant is compiled now, not in the middle of the first frames.
  sceneProgram({0, 0, settings_.shadows ? settings_.shadowFilterTaps : 0});
}

// The raw OpenGL names have to be deleted by hand; the meshes and scene programs are held by smart
// pointers and go by themselves.
Renderer::~Renderer() {
  glDeleteBuffers(1, &viewInstances_.buffer);
  glDeleteBuffers(1, &shadowInstances_.buffer);
  glDeleteBuffers(1, &stillShadowInstances_.buffer);
  glDeleteVertexArrays(1, &emptyVertexArray_);
  releaseMsaaTarget();
}

void Renderer::releaseMsaaTarget() {
  if (msaaFramebuffer_) glDeleteFramebuffers(1, &msaaFramebuffer_);
  if (msaaColour_) glDeleteRenderbuffers(1, &msaaColour_);
  if (msaaDepth_) glDeleteRenderbuffers(1, &msaaDepth_);
  // Zero means there is no target: bindViewTarget and resolveViewTarget both test the framebuffer
  // name, and a second release does nothing.
  msaaFramebuffer_ = msaaColour_ = msaaDepth_ = 0;
  msaaSizePx_ = {0, 0};
  msaaSamples_ = 0;
}

// Binds the framebuffer the view is drawn into: the window itself for 0 or 1 samples, otherwise a
// multisampled target that resolveViewTarget copies to the window later.
void Renderer::bindViewTarget(glm::ivec2 size) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  const int samples = std::min(settings_.msaaSamples, static_cast<int>(maxSamples));
  if (samples <= 1) {
    if (msaaFramebuffer_) releaseMsaaTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  // Renderbuffer storage is made for one size and sample count, so a resized window or a changed
  // setting needs a new target.
  if (msaaFramebuffer_ && (msaaSizePx_ != size || msaaSamples_ != samples)) releaseMsaaTarget();
  if (!msaaFramebuffer_) {
    // OpenGL ES resolves multisampled colour only between matching formats, so the format is asked
    // for instead of being fixed here.
    const GLenum colourFormat = windowCopyColourFormat();
    glGenFramebuffers(1, &msaaFramebuffer_);
    glGenRenderbuffers(1, &msaaColour_);
    glGenRenderbuffers(1, &msaaDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colourFormat, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // The driver cannot multisample this: draw plainly rather than nothing.
      Log::shared().error("Anti-aliasing with " + std::to_string(samples) + " samples is not available; drawing without it");
      releaseMsaaTarget();
      // Lowering the setting keeps the next frames from trying, failing and logging again; it
      // lasts until setSettings is called.
      settings_.msaaSamples = 0;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return;
    }
    msaaSizePx_ = size;
    msaaSamples_ = samples;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
}

void Renderer::resolveViewTarget(const glm::ivec4& viewport) {
  if (!msaaFramebuffer_) return;
  // The scissor test also cuts blits, and a smaller rectangle left from drawing would cut this
  // one.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const GLint x1 = viewport.x + viewport.z, y1 = viewport.y + viewport.w;
  // Source and destination are the same rectangle, since a multisampled resolve cannot stretch.
  // Only this camera's viewport is copied, which leaves the rest of the window as it was.
  glBlitFramebuffer(viewport.x, viewport.y, x1, y1, viewport.x, viewport.y, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The frame's variant comes by value, so each batch adds its own texture and gloss to a fresh
// copy. Without a texture the mapping does not matter.
SceneShaderVariant Renderer::variantFor(const DrawBatch& batch, SceneShaderVariant frameVariant) {
  frameVariant.texture = batch.texture.empty()                             ? SceneTexture::None
                         : batch.mapping == TextureMapping::WorldSpace ? SceneTexture::WorldProjected
                                                                       : SceneTexture::MeshCoordinates;
  frameVariant.glossy = batch.glossy;
  return frameVariant;
}

// Compiles a variant on first use and keeps it. The program sits behind a pointer, so its address
// holds while others are added; renderView remembers programs by address.
GlProgram& Renderer::sceneProgram(const SceneShaderVariant& variant) {
  std::unique_ptr<GlProgram>& program = scenePrograms_[variant];
  if (!program) {
    const std::string fragment = sceneFragmentShader(variant);
    program = std::make_unique<GlProgram>(kSceneVertexShader, fragment.c_str(), "scene");
    program->use();
    // Sampler units stay with the program, so setting them once is enough: drawBatches binds
    // surfaces to unit 0, setSceneUniforms the shadow map to unit 1.
    program->set("uTexture", 0);
    program->set("uShadowMap", 1);
  }
  return *program;
}

void Renderer::render(const FrameView& frame, glm::ivec2 drawableSizePx) { renderView(frame, drawableSizePx, nullptr); }

// `change` should come from changeBetween for the same frame and size. Pixels outside the region
// are not touched, so the window must still hold the frame before. The rectangle is read after
// drawing because renderView may enlarge it.
glm::ivec4 Renderer::renderChange(const FrameView& now, glm::ivec2 drawableSizePx, ViewChange& change) {
  renderView(now, drawableSizePx, &change);
  return change.region.rect();
}

// Has to agree with the early return in renderShadowMap, so that a partial redraw expects shadows
// exactly when they are drawn.
bool Renderer::sunCastsShadows(const FrameView& frame) const {
  const DirectionalLight& sun = frame.lighting.sun;
  return settings_.shadows && sun.castsShadows && sun.intensity > 0.0f && shadowMapSizePx() > 0;
}

WorldBox Renderer::worldBox(const DrawItem& item) const {
  // The box is first taken in the item's own space and then placed by its matrix. For a caller's
  // mesh it comes from the cache, so it is known only once updateMeshCache has seen the mesh.
  WorldBox own{-primitiveHalfSize(item.primitive), primitiveHalfSize(item.primitive)};
  if (item.primitive == Primitive::Mesh) {
    const auto found = userMeshes_.find(item.mesh.get());
    own = found != userMeshes_.end() ? found->second.box : WorldBox{};
  }
  return own.placed(item.model);
}

// An empty result means that the whole view has to be drawn. Items are compared by position in the
// list, so both frames must list them in the same order for a small change to be found.
std::optional<Renderer::ViewChange> Renderer::changeBetween(const FrameView& before, const FrameView& now,
                                                            glm::ivec2 drawableSizePx) const {
  // A scaled or multisampled view reaches the window through a stretch or a
  // resolve of its own target: drawn whole.
  if (settings_.renderScale < 1.0f || settings_.msaaSamples > 1) return std::nullopt;
  // A new camera or new lighting can alter any pixel, and with different counts the items no
  // longer pair up.
  if (!(before.camera == now.camera) || !(before.lighting == now.lighting) || before.items.size() != now.items.size())
    return std::nullopt;
  const glm::ivec4 viewport = viewportPixels(now.camera, drawableSizePx);
  if (viewport.z <= 0 || viewport.w <= 0) return std::nullopt;
  const float aspect = static_cast<float>(viewport.z) / static_cast<float>(viewport.w);
  ViewChange change{ScreenRegion(viewport), projectionMatrix(now.camera, aspect) * viewMatrix(now.camera),
                    sunCastsShadows(now), std::numeric_limits<float>::max()};
  // Both frames count, because the old shadow may have fallen on something that has since moved
  // away from under it.
  if (change.shadows) {
    for (const FrameView* frame : {&before, &now}) {
      for (const DrawItem& item : frame->items) change.lowestMetres = std::min(change.lowestMetres, worldBox(item).low.y);
    }
  }
  for (std::size_t i = 0; i < now.items.size(); ++i) {
    const DrawItem& was = before.items[i];
    const DrawItem& is = now.items[i];
    if (was == is) continue;
    // Another shape, mesh or source at the same index is not treated as the same thing moved.
    if (was.primitive != is.primitive || was.mesh != is.mesh || was.source != is.source) return std::nullopt;
    // The old place must be drawn again to show what was behind it, the new place to show the
    // item.
    for (const DrawItem* item : {&was, &is}) {
      if (!addLook(change, now, worldBox(*item), castsShadowMaterial(*item))) return std::nullopt;
    }
  }
  if (change.region.share() > kMostChangedShare) return std::nullopt;
  return change;
}

// Adds the pixels that a thing and its shadow can touch. False means that no limited region was
// found, and the callers then fall back on the whole view.
bool Renderer::addLook(ViewChange& change, const FrameView& frame, const WorldBox& box, bool castsShadow) const {
  const std::array<glm::vec3, 8> corners = box.corners();
  if (!change.shadows || !castsShadow) return change.region.addHull(change.viewProjection, corners);
  // The shadow runs from the thing along the sun's light down to the lowest
  // item that could take it: within the hull of the box and its image on
  // that height. A receiver looks a few map texels about itself (its normal
  // offset and filter taps): the box grows by that.
  const glm::vec3 along = -towardsSun(frame.lighting.sun);
  // Light less than about 3 degrees above the horizon would stretch the shadow to over 20 times
  // the drop, and light from below would never reach the ground.
  if (along.y > -0.05f) return false;
  // With a reach of 60 m and 2048 texels, a texel covers about 0.059 m, so the margin of 8 texels
  // is about 0.47 m.
  const float texelMetres = 2.0f * shadowReach(frame, settings_) / static_cast<float>(std::max(shadowMapSizePx(), 1));
  const WorldBox grown{box.low - 8.0f * texelMetres, box.high + 8.0f * texelMetres};
  std::array<glm::vec3, 16> hull;
  const std::array<glm::vec3, 8> grownCorners = grown.corners();
  for (std::size_t i = 0; i < 8; ++i) {
    hull[i] = grownCorners[i];
    const float down = std::max(0.0f, grownCorners[i].y - change.lowestMetres + 8.0f * texelMetres);
    // Dividing by the ray's fall per metre gives its length: with along.y = -0.5, a drop of 3 m
    // takes 6 m along the light.
    hull[i + 8] = grownCorners[i] + along * (down / -along.y);
  }
  return change.region.addHull(change.viewProjection, hull);
}

// Without `change` the whole viewport is drawn; with it, everything is prepared as usual but only
// pixels inside its region are cleared and drawn.
void Renderer::renderView(const FrameView& frame, glm::ivec2 drawableSizePx, ViewChange* change) {
  stats_ = {};
  const glm::ivec4 viewport = viewportPixels(frame.camera, drawableSizePx);
  // A camera with no pixels draws nothing; going on would divide by a zero height below.
  if (viewport.z <= 0 || viewport.w <= 0) return;
  const float aspect = static_cast<float>(viewport.z) / static_cast<float>(viewport.w);
  const glm::mat4 viewProjection = projectionMatrix(frame.camera, aspect) * viewMatrix(frame.camera);

  const std::vector<const DrawItem*>& items = itemsToDraw(frame);
  // Comes after joining, since joined meshes need uploading too, and before bounds are asked for,
  // since those are read from the cache.
  updateMeshCache(items);
  if (change) {
    // A joined mesh made again may round its parts' places a little otherwise:
    // its pixels are drawn again, before and after.
    for (const WorldBox& box : staticMerge_.remadeBounds()) {
      // Counted as shadow casters whether they are or not, which can only make the region larger.
      if (!addLook(*change, frame, box, true)) change->region.addWholeViewport();
    }
  }
  // Uploaded: the joined meshes' vertices now live in the driver only.
  if (settings_.mergeStillItems) staticMerge_.releaseVertices();
  glm::mat4 shadowMatrix(1.0f);
  // Sets its own viewport and raster state, so it has to run before the view's target and state
  // are set up.
  const bool shadowsOn = renderShadowMap(frame, items, aspect, viewProjection, shadowMatrix);

  const Frustum view(viewProjection);
  // A returned sphere keeps the item, an empty result leaves it out. The sphere is generous, so
  // some items just outside the view may still be drawn.
  viewBatcher_.build(items, frame.camera.positionMetres, [&](const DrawItem& item) -> std::optional<glm::vec4> {
    const glm::vec4 bounds = worldBounds(item);
    if (!view.intersectsSphere(glm::vec3(bounds), bounds.w)) return std::nullopt;
    return bounds;
  });
  upload(viewBatcher_, viewInstances_);
  stats_.instances = viewBatcher_.instances().size();

  // A setting of 0.1 is drawn at 0.25. Below 1 the view goes to the scaled target instead of the
  // multisampled one, which is released so that resolveViewTarget has nothing to copy.
  const float scale = std::clamp(settings_.renderScale, 0.25f, 1.0f);
  glm::ivec4 target = viewport;
  if (scale < 1.0f) {
    if (msaaFramebuffer_) releaseMsaaTarget();
    if (!scaledTarget_) scaledTarget_ = std::make_unique<ScaledTarget>();
    scaledTarget_->bind(drawableSizePx, scale);
    target = scaledTarget_->scaled(viewport);
  } else {
    bindViewTarget(drawableSizePx);
  }
  glViewport(target.x, target.y, target.z, target.w);
  glEnable(GL_SCISSOR_TEST);
  // A change is measured in window pixels, which fits because changeBetween refuses scaled views.
  // The scissor limits glClear as well, so the rest of the window survives.
  const glm::ivec4 drawn = change ? change->region.rect() : target;
  glScissor(drawn.x, drawn.y, drawn.z, drawn.w);
  // glClear obeys the depth mask: with writes off, the old depths would stay.
  glDepthMask(GL_TRUE);
  const glm::vec4& clearColour = frame.camera.clear == CameraClear::Sky ? frame.camera.horizonColour : frame.camera.clearColour;
  glClearColor(clearColour.r, clearColour.g, clearColour.b, 1.0f);
  // DepthOnly leaves the colours already there and draws over them with fresh depth.
  glClear(frame.camera.clear == CameraClear::DepthOnly ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const glm::vec3 eye = frame.camera.positionMetres;
  const auto points = lightsInView(frame.lighting.pointLights, view, eye, settings_.maxPointLights);
  const auto spots = lightsInView(frame.lighting.spotLights, view, eye, settings_.maxSpotLights);
  SceneShaderVariant frameVariant;
  // The slots follow the lights found in view, not the setting, so a view without local lights
  // gets a shader without light loops.
  frameVariant.pointLightSlots = lightSlotsFor(points.size());
  frameVariant.spotLightSlots = lightSlotsFor(spots.size());
  frameVariant.shadowTaps = shadowsOn ? settings_.shadowFilterTaps : 0;
  // Each program this frame uses gets the frame's uniforms once, before its first batch.
  std::vector<const GlProgram*> prepared;
  const ProgramForBatch programFor = [&](const DrawBatch& batch) -> GlProgram& {
    GlProgram& program = sceneProgram(variantFor(batch, frameVariant));
    if (std::find(prepared.begin(), prepared.end(), &program) == prepared.end()) {
      // Uniforms go to the program in use, so it has to be bound before the two calls that follow.
      program.use();
      setSceneUniforms(program, frame, viewProjection, shadowMatrix, shadowsOn);
      setLightUniforms(program, points, frameVariant.pointLightSlots, spots, frameVariant.spotLightSlots);
      prepared.push_back(&program);
    }
    return program;
  };

  glEnable(GL_DEPTH_TEST);
  // Unlike GL_LESS, this also lets through a fragment at exactly the cleared depth.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  drawBatches(viewBatcher_, viewInstances_, false, &programFor);

  // Drawn after the opaque batches, so the depth test can reject covered pixels, and before the
  // blended ones, which have to mix with the sky behind them.
  if (frame.camera.clear == CameraClear::Sky) drawSky(frame, aspect);

  glEnable(GL_BLEND);
  // Alpha has factors of its own so that an opaque target stays opaque: alpha 0.5 over 1 gives 0.5
  // + 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are still hidden by opaque ones but leave no depth, so they do not cut holes
  // into each other.
  glDepthMask(GL_FALSE);
  drawBatches(viewBatcher_, viewInstances_, true, &programFor);

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  resolveViewTarget(viewport);
  glDisable(GL_SCISSOR_TEST);
  glFrontFace(GL_CCW);
  // The stretch to the window comes last, once blending, culling and the depth and scissor tests
  // are off.
  if (scale < 1.0f) scaledTarget_->present(target, viewport);
  glViewport(0, 0, drawableSizePx.x, drawableSizePx.y);
  glBindVertexArray(0);
  glUseProgram(0);
}

// Shrinks the shadow map along with a scaled view: 1024 at scale 0.3 is 307, rounded to 320, while
// 512 at 0.25 would be 128 and is raised to 256.
int Renderer::shadowMapSizePx() const {
  const float scale = std::clamp(settings_.renderScale, 0.25f, 1.0f);
  if (settings_.shadowMapSizePx <= 0 || scale >= 1.0f) return settings_.shadowMapSizePx;
  // Whole multiples of 64 texels, at least 256 (or the setting when smaller),
  // so that the steps of the shadow's edge stay hidden by its filtering.
  const int scaled = static_cast<int>(std::lround(static_cast<float>(settings_.shadowMapSizePx) * scale / 64.0f)) * 64;
  return std::max(std::min(256, settings_.shadowMapSizePx), scaled);
}

// The list belongs to the renderer or its merger and is filled anew for each frame. Without
// merging, its pointers lead into frame.items, so the frame has to outlive their use.
const std::vector<const DrawItem*>& Renderer::itemsToDraw(const FrameView& frame) {
  if (settings_.mergeStillItems) {
    const std::vector<const DrawItem*>& items = staticMerge_.apply(frame.items);
    stats_.items = items.size();
    stats_.mergedMeshes = staticMerge_.mergedMeshes();
    stats_.mergedItems = staticMerge_.mergedItems();
    return items;
  }
  unmerged_.clear();
  for (const DrawItem& item : frame.items) unmerged_.push_back(&item);
  stats_.items = unmerged_.size();
  return unmerged_;
}

void Renderer::updateMeshCache(const std::vector<const DrawItem*>& items) {
  // The cache holds meshes weakly: once the last owner lets go, the GPU copy is freed at the next
  // frame. erase returns the next iterator, so the loop must not advance again.
  for (auto it = userMeshes_.begin(); it != userMeshes_.end();) {
    it = it->second.owner.expired() ? userMeshes_.erase(it) : std::next(it);
  }
  for (const DrawItem* pointer : items) {
    const DrawItem& item = *pointer;
    if (item.primitive != Primitive::Mesh || !item.mesh) continue;
    CachedMesh& cached = userMeshes_[item.mesh.get()];
    // A new mesh may sit at the address of one freed earlier; only the owner tells them apart.
    const bool sameOwner = !cached.owner.owner_before(item.mesh) && !item.mesh.owner_before(cached.owner);
    // A faulty mesh also stops here from its second frame on, so its error is logged once.
    // Vertices changed in place under the same owner are not uploaded again; a changed shape needs
    // a new mesh.
    if (sameOwner) continue;
    cached.owner = item.mesh;
    cached.gpu.reset();
    // After a problem the GPU copy stays null, and drawBatches skips the item.
    const std::string problem = meshProblem(*item.mesh);
    if (problem.empty()) {
      cached.gpu = std::make_unique<GpuMesh>(*item.mesh);
      // The count is part of the shadow cache key, so a new upload makes the still shadow map be
      // drawn again.
      ++meshUploads_;
      cached.radius = boundingRadius(*item.mesh);
      // Reading the first position is allowed because meshProblem has refused empty meshes.
      cached.box = {item.mesh->positions.front(), item.mesh->positions.front()};
      for (const glm::vec3& p : item.mesh->positions) {
        cached.box.low = glm::min(cached.box.low, p);
        cached.box.high = glm::max(cached.box.high, p);
      }
    } else {
      Log::shared().error("A mesh is not drawn: " + problem);
    }
  }
}

// Null means that the mesh failed its check or was never cached; the caller skips the batch.
const GpuMesh* Renderer::meshFor(const DrawBatch& batch) const {
  if (batch.primitive != Primitive::Mesh) return primitiveMeshes_[static_cast<std::size_t>(batch.primitive)].get();
  const auto found = userMeshes_.find(batch.mesh);
  return found == userMeshes_.end() ? nullptr : found->second.gpu.get();
}

glm::vec4 Renderer::worldBounds(const DrawItem& item) const {
  float radius = 0.0f;
  if (item.primitive == Primitive::Mesh) {
    const auto found = userMeshes_.find(item.mesh.get());
    if (found != userMeshes_.end()) radius = found->second.radius;
  } else {
    radius = primitiveRadii_[static_cast<std::size_t>(item.primitive)];
  }
  const glm::mat4& m = item.model;
  // The longest axis scales the radius, so the sphere still holds an unevenly stretched item: a
  // box of radius 0.87 scaled by (1, 3, 1) gets about 2.6. This counts on matrices without shear.
  const float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
  return {glm::vec3(m[3]), radius * scale};
}

void Renderer::upload(const DrawBatcher& batcher, InstanceBuffer& target) {
  const std::vector<InstanceData>& instances = batcher.instances();
  const std::size_t bytes = instances.size() * sizeof(InstanceData);
  // The capacity only grows and starts at 64 instances, so the store is never of size zero and
  // soon keeps a steady size.
  glBindBuffer(GL_ARRAY_BUFFER, target.buffer);
  // A fresh store each frame lets the driver keep the last frame's data while the GPU still reads it.
  target.capacityBytes = std::max({target.capacityBytes, bytes, sizeof(InstanceData) * 64});
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(target.capacityBytes), nullptr, GL_STREAM_DRAW);
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

// Draws either the opaque or the blended batches, in the batcher's order. Without `programFor`, as
// in the shadow passes, the caller has to have its program bound already, and no textures are
// used.
void Renderer::drawBatches(const DrawBatcher& batcher, const InstanceBuffer& instances, bool blended,
                           const ProgramForBatch* programFor) {
  GLuint boundTexture = 0;
  const GlProgram* current = nullptr;
  for (const DrawBatch& batch : batcher.batches()) {
    if (batch.blended != blended) continue;
    const GpuMesh* mesh = meshFor(batch);
    if (!mesh) continue;
    if (programFor) {
      GlProgram& program = (*programFor)(batch);
      // Program and texture are bound only when they change from one batch to the next.
      if (&program != current) {
        program.use();
        current = &program;
      }
      const GLuint texture = textures_.get(batch.texture, TextureLibrary::Kind::Surface);
      if (texture != boundTexture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture = texture;
      }
    }
    // Our triangles wind clockwise seen from the front; a mirroring matrix turns that over.
    glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
    mesh->drawInstanced(instances.buffer, batch.firstInstance, batch.instanceCount);
    stats_.drawCalls += 1;
    // Counts every copy: 10 boxes of 12 triangles add 120.
    stats_.triangles += batch.instanceCount * mesh->triangleCount();
  }
}

// Used for the cache key and for both shadow batches, so that they agree on what casts.
std::optional<glm::vec4> Renderer::shadowCasterBounds(const DrawItem& item, const Frustum& lightVolume) const {
  if (!item.castsShadow || item.material.blended || item.material.baseColour.a < 1.0f) return std::nullopt;
  const glm::vec4 bounds = worldBounds(item);
  if (!lightVolume.intersectsSphere(glm::vec3(bounds), bounds.w)) return std::nullopt;
  return bounds;
}

// Returns false and leaves the matrix untouched when the sun casts no shadows. Otherwise it
// chooses the map that the scene pass samples.
bool Renderer::renderShadowMap(const FrameView& frame, const std::vector<const DrawItem*>& items, float aspect,
                               const glm::mat4& viewProjection, glm::mat4& shadowMatrix) {
  const DirectionalLight& sun = frame.lighting.sun;
  const int size = shadowMapSizePx();
  if (!settings_.shadows || !sun.castsShadows || sun.intensity <= 0.0f || size <= 0) return false;
  // The maps are rendered into below: they must not stay bound for sampling meanwhile.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);

  const float reach = shadowReach(frame, settings_);
  const ShadowFit fit = fitSunShadow(frame.camera, towardsSun(sun), aspect, reach, size);
  // Clip space runs from -1 to 1 and texture space from 0 to 1; the scaling acts first, so -1
  // becomes -0.5 and then 0.
  const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  shadowMatrix = toTexture * fit.lightViewProjection;

  glViewport(0, 0, fit.mapSizePx, fit.mapSizePx);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Both sides cast: thin planes and open meshes must shadow too.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths away from the light, more on steep surfaces, or lit surfaces would
  // shadow themselves in stripes.
  glPolygonOffset(1.5f, 3.0f);
  shadowProgram_.use();
  shadowProgram_.set("uLightViewProjection", fit.lightViewProjection);

  const Frustum lightVolume(fit.lightViewProjection);
  // Must come before the moving casters, which are drawn on top of a copy of this map.
  renderStillCasters(items, lightVolume, fit);

  // Moving casters count when a shadow of up to the shadow distance's length
  // could fall from them into the view: most of what stands behind the
  // camera is left out. (Longer shadows, of tall things under a low sun, end early.)
  const Frustum view(viewProjection);
  const glm::vec3 shadowSweep = -towardsSun(sun) * reach;
  shadowBatcher_.build(items, frame.camera.positionMetres, [&](const DrawItem& item) -> std::optional<glm::vec4> {
    // Still items are already in the kept map.
    if (!item.moving) return std::nullopt;
    const std::optional<glm::vec4> bounds = shadowCasterBounds(item, lightVolume);
    if (!bounds || !view.intersectsSweptSphere(glm::vec3(*bounds), bounds->w, shadowSweep)) return std::nullopt;
    return bounds;
  });
  // With nothing moving in the map, the frame samples the kept one as it is.
  sampledShadowMap_ = &stillShadowMap_;
  // Moving casters go into the copy so that the kept map stays free of them. The depth test leaves
  // whichever caster is nearer to the light.
  if (!shadowBatcher_.batches().empty()) {
    shadowMap_.prepare(fit.mapSizePx);
    stillShadowMap_.copyTo(shadowMap_);
    upload(shadowBatcher_, shadowInstances_);
    stats_.shadowInstances += shadowBatcher_.instances().size();
    drawBatches(shadowBatcher_, shadowInstances_, false, nullptr);
    sampledShadowMap_ = &shadowMap_;
  }
  // Left on, the offset would also shift depths in the view pass.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
  return true;
}

void Renderer::renderStillCasters(const std::vector<const DrawItem*>& items, const Frustum& lightVolume,
                                  const ShadowFit& fit) {
  // The still casters' depth is kept between frames: it is drawn again only
  // when the map moved, changed size, or what stands still in it changed.
  ShadowCacheKey key(fit.lightViewProjection, fit.mapSizePx, meshUploads_);
  // Only casters inside the light's volume enter the key, so a change elsewhere does not force a
  // new map.
  for (const DrawItem* item : items) {
    if (!item->moving && shadowCasterBounds(*item, lightVolume)) key.addCaster(*item);
  }
  // Asked before the keys are compared: a map made anew has lost its content even when the key is
  // the same.
  const bool remade = stillShadowMap_.prepare(fit.mapSizePx);
  if (!remade && key == stillShadowKey_) return;
  stillShadowKey_ = key;
  // The eye is fixed at the origin because the map outlives camera moves, and the order of opaque
  // casters does not change the depth that results.
  stillShadowBatcher_.build(items, glm::vec3(0.0f), [&](const DrawItem& item) -> std::optional<glm::vec4> {
    if (item.moving) return std::nullopt;
    return shadowCasterBounds(item, lightVolume);
  });
  upload(stillShadowBatcher_, stillShadowInstances_);
  stats_.shadowInstances += stillShadowBatcher_.instances().size();
  stats_.stillShadowInstances = stillShadowBatcher_.instances().size();
  // Done even when no still item casts, so that shadows from an earlier map do not linger.
  stillShadowMap_.clearForCasters();
  drawBatches(stillShadowBatcher_, stillShadowInstances_, false, nullptr);
}

// Expects `p` to be in use, and leaves the shadow map bound to texture unit 1 for the batches that
// follow.
void Renderer::setSceneUniforms(GlProgram& p, const FrameView& frame, const glm::mat4& viewProjection,
                                const glm::mat4& shadowMatrix, bool shadowsOn) {
  const SceneLighting& lighting = frame.lighting;
  p.set("uViewProjection", viewProjection);
  p.set("uCameraPosition", frame.camera.positionMetres);
  p.set("uTowardsSun", towardsSun(lighting.sun));
  // Intensity is applied after the conversion, so a strong sun may exceed 1; a negative one counts
  // as none.
  p.set("uSunColour", toLinear(lighting.sun.colour) * std::max(lighting.sun.intensity, 0.0f));
  const float ambient = std::max(lighting.ambientIntensity, 0.0f);
  p.set("uAmbientSky", toLinear(lighting.ambientSkyColour) * ambient);
  p.set("uAmbientGround", toLinear(lighting.ambientGroundColour) * ambient);

  p.set("uShadowMatrix", shadowMatrix);
  const float reach = shadowReach(frame, settings_);
  // The fade covers the last fifth of the reach: at 60 m it starts at 48 with a slope of 1/12, so
  // 54 m is halfway.
  p.set("uShadowFade", glm::vec2(reach * 0.8f, 1.0f / (reach * 0.2f)));
  const int mapSize = std::max(shadowMapSizePx(), 1);
  const float shadowTexel = 2.0f * reach / static_cast<float>(mapSize);
  // A wider filter reaches further from the surface: the lookup moves off it as far.
  const float filterReach = settings_.shadowFilterTaps > 1 ? 2.0f : 1.0f;
  // With a reach of 60 m and 2048 texels, the offset is about 0.09 m for one tap and 0.18 m for a
  // wider filter.
  p.set("uShadowNormalOffset", shadowTexel * 1.5f * filterReach);
  // Two texels apart, in the coordinates of the whole map (its margin too).
  p.set("uShadowTapSpacing", glm::vec2(2.0f / static_cast<float>(std::max(stillShadowMap_.sizePx(), 1))));
  // The chosen map is read only when renderShadowMap returned true in this frame.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowsOn ? sampledShadowMap_->texture() : 0);

  const FrameCamera& camera = frame.camera;
  // The same choice as for the clear colour in renderView, so that distant things fade into the
  // background.
  const glm::vec4& fogColour = camera.clear == CameraClear::Sky ? camera.horizonColour : camera.clearColour;
  p.set("uFogColour", toLinear(glm::vec3(fogColour)));
  const FogSettings& fog = lighting.fog;
  const bool fogOn = fog.enabled && fog.endMetres > fog.startMetres;
  // Fog from 50 to 250 m gives (50, 0.005), so 150 m is halfway. When it is off, or its range is
  // empty, the zero slope adds nothing and avoids a division by zero.
  p.set("uFog", fogOn ? glm::vec2(fog.startMetres, 1.0f / (fog.endMetres - fog.startMetres)) : glm::vec2(1e30f, 0.0f));
}

// Fills every slot the variant has, since a program keeps the values of earlier frames and would
// go on showing lights that are gone.
void Renderer::setLightUniforms(GlProgram& p, const std::vector<const PointLight*>& points, int pointSlots,
                                const std::vector<const SpotLight*>& spots, int spotSlots) {
  // Spare slots get a light that adds nothing.
  for (int i = 0; i < pointSlots; ++i) {
    const std::string index = "[" + std::to_string(i) + "]";
    const PointLight* light = i < static_cast<int>(points.size()) ? points[static_cast<std::size_t>(i)] : nullptr;
    p.set("uPointLightPositionRange" + index,
          light ? glm::vec4(light->positionMetres, 1.0f / (light->rangeMetres * light->rangeMetres)) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    p.set("uPointLightColour" + index, light ? toLinear(light->colour) * light->intensity : glm::vec3(0.0f));
  }
  for (int i = 0; i < spotSlots; ++i) {
    const std::string index = "[" + std::to_string(i) + "]";
    const SpotLight* light = i < static_cast<int>(spots.size()) ? spots[static_cast<std::size_t>(i)] : nullptr;
    if (!light) {
      p.set("uSpotLightPositionRange" + index, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
      p.set("uSpotLightDirectionCone" + index, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
      p.set("uSpotLightColourFade" + index, glm::vec4(0.0f));
      continue;
    }
    const float halfAngle = glm::radians(std::clamp(light->coneAngleDegrees, 1.0f, 170.0f) * 0.5f);
    // Full strength up to 80 percent of the half angle: a cone of 60 degrees has its outer edge at
    // cos 30 = 0.866 and its inner edge at cos 24 = 0.914.
    const float outer = std::cos(halfAngle), inner = std::cos(halfAngle * 0.8f);
    const float length = glm::length(light->direction);
    const glm::vec3 direction = length > 1e-6f ? light->direction / length : glm::vec3(0.0f, 0.0f, 1.0f);
    p.set("uSpotLightPositionRange" + index, glm::vec4(light->positionMetres, 1.0f / (light->rangeMetres * light->rangeMetres)));
    p.set("uSpotLightDirectionCone" + index, glm::vec4(direction, outer));
    // The fade factor is about 21 for a 60 degree cone. At 1 degree the two cosines differ by only
    // about 0.00001, so the floor holds the factor at 10000.
    p.set("uSpotLightColourFade" + index, glm::vec4(toLinear(light->colour) * light->intensity, 1.0f / std::max(inner - outer, 1e-4f)));
  }
}

void Renderer::drawSky(const FrameView& frame, float aspect) {
  const FrameCamera& camera = frame.camera;
  skyProgram_.use();
  // Normalised first, since a quaternion that is not of unit length would give a matrix that is no
  // pure rotation.
  const glm::mat3 rotation = glm::mat3_cast(glm::normalize(camera.rotation));
  glUniformMatrix3fv(skyProgram_.uniform("uCameraRotation"), 1, GL_FALSE, &rotation[0][0]);
  const float tanHalf = tanHalfFov(camera);
  // Half the view's width and height at distance 1: 60 degrees at 16:9 gives about (1.03, 0.58).
  skyProgram_.set("uTanHalfFov", glm::vec2(tanHalf * aspect, tanHalf));
  skyProgram_.set("uZenith", toLinear(glm::vec3(camera.clearColour)));
  skyProgram_.set("uHorizon", toLinear(glm::vec3(camera.horizonColour)));
  skyProgram_.set("uTowardsSun", towardsSun(frame.lighting.sun));
  skyProgram_.set("uSunColour", toLinear(frame.lighting.sun.colour) * std::max(frame.lighting.sun.intensity, 0.0f));
  skyProgram_.set("uStars", std::max(frame.lighting.starBrightness, 0.0f));
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // The three vertices read no buffers, but a core profile still needs a vertex array bound to
  // draw.
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Culling was off so that the triangle's winding does not matter; the blended batches that
  // follow need it on again.
  glEnable(GL_CULL_FACE);
  stats_.drawCalls += 1;
}

}  // namespace engine
