/*
 * Draws one camera's view in a fixed order: sun shadow map, opaque batches, sky, then blended
 * batches. Each frame the draw items are grouped into batches once and their instance data
 * uploaded once; the shadow, opaque and blended passes all walk that same batch list and read that
 * same buffer, so building and uploading must come before any pass. GPU copies of caller-made
 * meshes are kept between frames, tied to the lifetime of the mesh they came from. The passes
 * share OpenGL state, so each sets what the one before it may have changed.
 */
#include "runtime/Renderer.h"

#include "platform/core/Log.h"
#include "runtime/CameraMatrices.h"
#include "runtime/PrimitiveMeshes.h"
#include "runtime/SceneShaders.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Approximates sRGB decoding with a power of 2.2. The clamp means a colour cannot carry extra
// brightness; callers multiply by intensity after the conversion.
glm::vec3 toLinear(glm::vec3 srgb) { return glm::pow(glm::clamp(srgb, 0.0f, 1.0f), glm::vec3(2.2f)); }

// A direction of almost zero length cannot be normalised, so the sun then counts as straight
// overhead instead of producing NaNs.
glm::vec3 towardsSun(const DirectionalLight& sun) {
  const float length = glm::length(sun.direction);
  return length > 1e-6f ? -sun.direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

// Distance from the camera at which shadows have faded out completely.
float shadowReach(const FrameView& frame, const RendererSettings& settings) {
  // With a shadow distance of 70 and a far clip of 50 the reach is 50, so no shadow detail is
  // spent beyond what the camera sees.
  return std::min(settings.shadowDistanceMetres, frame.camera.farClipMetres);
}

}  // namespace

Renderer::Renderer(const RendererSettings& settings)
    : settings_(settings),
      sceneProgram_(kSceneVertexShader, kSceneFragmentShader, "scene"),
      shadowProgram_(kShadowVertexShader, kShadowFragmentShader, "shadow"),
      skyProgram_(kSkyVertexShader, kSkyFragmentShader, "sky") {
  // The array index is the Primitive's numeric value, and meshFor looks shapes up the same way, so
  // the enum's order and the array's size must stay in step.
  for (int p = 0; p < static_cast<int>(primitiveMeshes_.size()); ++p) {
    primitiveMeshes_[static_cast<std::size_t>(p)] = std::make_unique<GpuMesh>(makePrimitiveMesh(static_cast<Primitive>(p)));
  }
  glGenBuffers(1, &instanceBuffer_);
  // The core profile refuses to draw without a vertex array bound, even when no attributes are
  // read; drawSky binds this one.
  glGenVertexArrays(1, &emptyVertexArray_);
  // Sampler units stay stored in the program, so setting them once is enough: drawBatches binds
  // surface textures to unit 0, and the shadow map goes on unit 1.
  sceneProgram_.use();
  sceneProgram_.set("uTexture", 0);
  sceneProgram_.set("uShadowMap", 1);
  glUseProgram(0);
}

// The context must still be current here. The shadow objects are made on first use, so they may
// not exist.
Renderer::~Renderer() {
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &emptyVertexArray_);
  if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

void Renderer::render(const FrameView& frame, glm::ivec2 drawableSizePx) {
  // Reset before the early return, so an empty viewport reports zeros. With several cameras the
  // figures cover the last call alone.
  stats_ = {};
  const glm::ivec4 viewport = viewportPixels(frame.camera, drawableSizePx);
  // Also keeps the aspect ratio below from dividing by zero.
  if (viewport.z <= 0 || viewport.w <= 0) return;
  const float aspect = static_cast<float>(viewport.z) / static_cast<float>(viewport.w);

  updateMeshCache(frame.items);
  batcher_.build(frame.items, frame.camera.positionMetres);
  uploadInstances();

  glm::mat4 shadowMatrix(1.0f);
  // Runs before the main target is set up because it changes the framebuffer, viewport, scissor,
  // culling and depth function; the lines after it set all of these again.
  const bool shadowsOn = renderShadowMap(frame, aspect, shadowMatrix);

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
  // glClear ignores the viewport but obeys the scissor, so without this a camera with a small
  // viewport would wipe what other cameras drew.
  glEnable(GL_SCISSOR_TEST);
  glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
  glDepthMask(GL_TRUE);
  const glm::vec4& clearColour = frame.camera.clear == CameraClear::Sky ? frame.camera.horizonColour : frame.camera.clearColour;
  glClearColor(clearColour.r, clearColour.g, clearColour.b, 1.0f);
  glClear(frame.camera.clear == CameraClear::DepthOnly ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const glm::mat4 viewProjection = projectionMatrix(frame.camera, aspect) * viewMatrix(frame.camera);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  sceneProgram_.use();
  setSceneUniforms(frame, viewProjection, shadowMatrix, shadowsOn);
  drawBatches(false, false);

  // Comes before the blended items: they write no depth, so a sky drawn after them would paint
  // over them.
  if (frame.camera.clear == CameraClear::Sky) drawSky(frame, viewProjection);

  sceneProgram_.use();
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.5 over 1 gives
  // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended items are still tested against the opaque depth, but do not hide one another.
  glDepthMask(GL_FALSE);
  drawBatches(true, false);

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  // Back to OpenGL's default, as drawBatches leaves the winding of its last batch.
  glFrontFace(GL_CCW);
  glViewport(0, 0, drawableSizePx.x, drawableSizePx.y);
  glBindVertexArray(0);
  glUseProgram(0);
}

// Drops entries whose mesh has been freed, then uploads meshes not seen before. An entry is
// rebuilt only when its owner changes, so altering a mesh in place does not refresh its GPU copy.
void Renderer::updateMeshCache(const std::vector<DrawItem>& items) {
  for (auto it = userMeshes_.begin(); it != userMeshes_.end();) {
    it = it->second.owner.expired() ? userMeshes_.erase(it) : std::next(it);
  }
  for (const DrawItem& item : items) {
    if (item.primitive != Primitive::Mesh || !item.mesh) continue;
    CachedMesh& cached = userMeshes_[item.mesh.get()];
    // A new mesh may sit at the address of one freed earlier; only the owner tells them apart.
    const bool sameOwner = !cached.owner.owner_before(item.mesh) && !item.mesh.owner_before(cached.owner);
    if (sameOwner) continue;
    cached.owner = item.mesh;
    // Cleared first, so that a faulty new mesh does not show the old one that had its address. The
    // entry then stays with a null gpu, which logs the problem once and not every frame.
    cached.gpu.reset();
    const std::string problem = meshProblem(*item.mesh);
    if (problem.empty()) {
      cached.gpu = std::make_unique<GpuMesh>(*item.mesh);
    } else {
      Log::shared().error("A mesh is not drawn: " + problem);
    }
  }
}

// Returns null for a mesh that failed its check or is not cached; drawBatches skips such a batch.
const GpuMesh* Renderer::meshFor(const DrawBatch& batch) const {
  if (batch.primitive != Primitive::Mesh) return primitiveMeshes_[static_cast<std::size_t>(batch.primitive)].get();
  const auto found = userMeshes_.find(batch.mesh);
  return found == userMeshes_.end() ? nullptr : found->second.gpu.get();
}

void Renderer::uploadInstances() {
  const std::vector<InstanceData>& instances = batcher_.instances();
  const std::size_t bytes = instances.size() * sizeof(InstanceData);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A fresh store each frame lets the driver keep the last frame's data while the GPU still reads it.
  instanceBufferBytes_ = std::max({instanceBufferBytes_, bytes, sizeof(InstanceData) * 64});
  // The size only grows and starts at room for 64 instances: at 144 bytes each that is 9216 bytes,
  // even if a frame needs just 1440 for ten.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBufferBytes_), nullptr, GL_STREAM_DRAW);
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

// Called for three passes: (false, true) for shadows, (false, false) for opaque and (true, false)
// for blended items. Blended items therefore cast no shadow, whatever their castsShadow says. The
// caller must have the right program in use.
void Renderer::drawBatches(bool blended, bool shadowCastersOnly) {
  GLuint boundTexture = 0;
  for (const DrawBatch& batch : batcher_.batches()) {
    if (batch.blended != blended || (shadowCastersOnly && !batch.castsShadow)) continue;
    const GpuMesh* mesh = meshFor(batch);
    if (!mesh) continue;
    if (!shadowCastersOnly) {
      const GLuint texture = textures_.get(batch.texture, TextureLibrary::Kind::Surface);
      if (texture != boundTexture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture = texture;
      }
    }
    // Our triangles wind clockwise seen from the front; a mirroring matrix turns that over.
    glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
    mesh->drawInstanced(instanceBuffer_, batch.firstInstance, batch.instanceCount);
    // The shadow pass counts too: an opaque instance of 12 triangles drawn in both passes adds 24.
    stats_.drawCalls += 1;
    stats_.instances += batch.instanceCount;
    stats_.triangles += batch.instanceCount * mesh->triangleCount();
  }
}

// On false, shadowMatrix is left untouched and setSceneUniforms turns shadows off in the shader.
bool Renderer::renderShadowMap(const FrameView& frame, float aspect, glm::mat4& shadowMatrix) {
  const DirectionalLight& sun = frame.lighting.sun;
  if (!settings_.shadows || !sun.castsShadows || sun.intensity <= 0.0f || settings_.shadowMapSizePx <= 0) return false;
  const int size = settings_.shadowMapSizePx;
  // The map is rendered into below: it must not stay bound for sampling meanwhile.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  // Storage is made again only when the size setting changes, which settings() allows between
  // frames.
  if (shadowTextureSizePx_ != size) {
    if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
    if (!shadowFramebuffer_) glGenFramebuffers(1, &shadowFramebuffer_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups return the result of a depth comparison instead of the depth: 1 where the given
    // depth is at or nearer than the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // There is no colour attachment, so drawing and reading colour must be off for the framebuffer
    // to be complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    shadowTextureSizePx_ = size;
  }

  // A sphere round the shadowed slice of the view frustum: its size does not
  // change as the camera turns, so the shadow's texels stay put and do not shimmer.
  const CameraView& camera = frame.camera;
  const float nearDistance = camera.nearClipMetres;
  // At least a metre past the near plane, so the sphere never shrinks to nothing.
  const float farDistance = std::max(shadowReach(frame, settings_), nearDistance + 1.0f);
  const float tanHalf = std::tan(glm::radians(std::clamp(camera.verticalFovDegrees, 1.0f, 179.0f)) * 0.5f);
  const float farHalfDiagonal = farDistance * tanHalf * std::sqrt(1.0f + aspect * aspect);
  // This centre is equally far from the camera and the slice's far corners. With reach 70, a 40
  // degree field of view and aspect 1, the half diagonal is 36.0 and both centre distance and
  // radius are 44.3. For wide views the centre would pass the far plane, so it stops there and the
  // radius becomes the half diagonal.
  const float centreDistance = std::min(farDistance, (farDistance + farHalfDiagonal * farHalfDiagonal / farDistance) * 0.5f);
  const float radius = std::sqrt((farDistance - centreDistance) * (farDistance - centreDistance) + farHalfDiagonal * farHalfDiagonal);
  const glm::vec3 forward = glm::normalize(camera.rotation) * glm::vec3(0.0f, 0.0f, 1.0f);
  glm::vec3 centre = camera.positionMetres + forward * centreDistance;

  const glm::vec3 lightForward = -towardsSun(sun);
  // lookAt breaks down when the view direction is parallel to up, as with a sun overhead, so z
  // takes over there.
  const glm::vec3 up = std::abs(lightForward.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  const glm::mat4 lightRotation = glm::lookAtLH(glm::vec3(0.0f), lightForward, up);
  const float texel = 2.0f * radius / static_cast<float>(size);
  glm::vec3 lightSpaceCentre = glm::vec3(lightRotation * glm::vec4(centre, 1.0f));
  // Moves the centre in whole texels as the camera travels, which keeps shadow edges from
  // crawling. With radius 82.4 and 2048 texels a step is about 0.08 m. Light-space z needs no
  // snapping, since it does not shift the texel grid.
  lightSpaceCentre.x = std::floor(lightSpaceCentre.x / texel) * texel;
  lightSpaceCentre.y = std::floor(lightSpaceCentre.y / texel) * texel;
  centre = glm::vec3(glm::inverse(lightRotation) * glm::vec4(lightSpaceCentre, 1.0f));

  // Casters up the light's path from the sphere (a tall building behind it) still shadow into it.
  const float behind = radius + 100.0f;
  const glm::mat4 lightView = glm::lookAtLH(centre - lightForward * behind, centre, up);
  // For radius 82.4 the eye sits 182.4 m back, so the sphere spans depths 100 to 264.8, and the
  // first 100 m are for casters outside it.
  const glm::mat4 lightProjection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, behind + radius);
  const glm::mat4 lightViewProjection = lightProjection * lightView;
  // Maps clip space -1..1 to 0..1 on all three axes, so one matrix gives both the texture position
  // and the depth to compare.
  const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  shadowMatrix = toTexture * lightViewProjection;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, size, size);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Both sides cast: thin planes and open meshes must shadow too.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, more on steep slopes, so that lit surfaces do not
  // shadow themselves through rounding. It is switched off again below so that scene depths are
  // not shifted.
  glPolygonOffset(1.5f, 3.0f);
  shadowProgram_.use();
  shadowProgram_.set("uLightViewProjection", lightViewProjection);
  drawBatches(false, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
  return true;
}

// Fills the scene program for both the opaque and the blended pass; the values persist in the
// program while the sky is drawn between them.
void Renderer::setSceneUniforms(const FrameView& frame, const glm::mat4& viewProjection, const glm::mat4& shadowMatrix,
                                bool shadowsOn) {
  const SceneLighting& lighting = frame.lighting;
  GlProgram& p = sceneProgram_;
  p.set("uViewProjection", viewProjection);
  p.set("uCameraPosition", frame.camera.positionMetres);
  p.set("uTowardsSun", towardsSun(lighting.sun));
  p.set("uSunColour", toLinear(lighting.sun.colour) * std::max(lighting.sun.intensity, 0.0f));
  const float ambient = std::max(lighting.ambientIntensity, 0.0f);
  p.set("uAmbientSky", toLinear(lighting.ambientSkyColour) * ambient);
  p.set("uAmbientGround", toLinear(lighting.ambientGroundColour) * ambient);

  p.set("uShadowsOn", shadowsOn ? 1 : 0);
  p.set("uShadowMatrix", shadowMatrix);
  const float reach = shadowReach(frame, settings_);
  // Fade start and the reciprocal of its length: a reach of 70 gives 56 and 1/14, so the fade goes
  // from 0 at 56 m to 1 at 70 m. The lower bound avoids dividing by zero.
  p.set("uShadowFade", glm::vec2(reach * 0.8f, 1.0f / std::max(reach * 0.2f, 1e-3f)));
  const float shadowTexel = 2.0f * reach / static_cast<float>(std::max(settings_.shadowMapSizePx, 1));
  p.set("uShadowNormalOffset", shadowTexel * 1.5f);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowsOn ? shadowTexture_ : 0);

  // The nearest lights to the camera matter most.
  std::vector<const PointLight*> lights;
  // Lights that give nothing are left out so they do not use up one of the kMaxPointLights places.
  for (const PointLight& light : lighting.pointLights) {
    if (light.intensity > 0.0f && light.rangeMetres > 0.0f) lights.push_back(&light);
  }
  const glm::vec3 eye = frame.camera.positionMetres;
  std::sort(lights.begin(), lights.end(), [&](const PointLight* a, const PointLight* b) {
    return glm::distance(a->positionMetres, eye) < glm::distance(b->positionMetres, eye);
  });
  const int count = std::min(static_cast<int>(lights.size()), kMaxPointLights);
  p.set("uPointLightCount", count);
  for (int i = 0; i < count; ++i) {
    const PointLight& light = *lights[static_cast<std::size_t>(i)];
    const std::string index = "[" + std::to_string(i) + "]";
    p.set("uPointLightPositionRange" + index, glm::vec4(light.positionMetres, light.rangeMetres));
    p.set("uPointLightColour" + index, toLinear(light.colour) * light.intensity);
  }

  const CameraView& camera = frame.camera;
  // Fog takes the colour the background was cleared to, so distant objects melt into it.
  const glm::vec4& fogColour = camera.clear == CameraClear::Sky ? camera.horizonColour : camera.clearColour;
  p.set("uFogColour", toLinear(glm::vec3(fogColour)));
  const FogSettings& fog = lighting.fog;
  const bool fogOn = fog.enabled && fog.endMetres > fog.startMetres;
  // Start and the reciprocal of the length: fog from 20 to 70 m sends 20 and 0.02, which makes 0.5
  // at 45 m. When off, the zero scale gives no fog at any distance, and an end not past the start
  // counts as off.
  p.set("uFog", fogOn ? glm::vec2(fog.startMetres, 1.0f / (fog.endMetres - fog.startMetres)) : glm::vec2(1e30f, 0.0f));
}

// Covers the view with one triangle that has no vertex data, so the vertex shader has to make the
// corners itself. The camera's clearColour serves as the zenith colour here.
void Renderer::drawSky(const FrameView& frame, const glm::mat4& viewProjection) {
  const CameraView& camera = frame.camera;
  skyProgram_.use();
  skyProgram_.set("uInverseViewProjection", glm::inverse(viewProjection));
  skyProgram_.set("uCameraPosition", camera.positionMetres);
  skyProgram_.set("uZenith", toLinear(glm::vec3(camera.clearColour)));
  skyProgram_.set("uHorizon", toLinear(glm::vec3(camera.horizonColour)));
  skyProgram_.set("uTowardsSun", towardsSun(frame.lighting.sun));
  skyProgram_.set("uSunColour", toLinear(frame.lighting.sun.colour) * std::max(frame.lighting.sun.intensity, 0.0f));
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // The blended pass that follows relies on culling; depth writes stay off because it wants them
  // off as well.
  glEnable(GL_CULL_FACE);
  stats_.drawCalls += 1;
}

}  // namespace engine
