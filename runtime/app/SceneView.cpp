#include "runtime/app/SceneView.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdint>

#include "platform/materials/Material.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

namespace {

Primitive primitiveOf(MeshShape shape) {
  switch (shape) {
    case MeshShape::Box: return Primitive::Box;
    case MeshShape::Cylinder:
    case MeshShape::Wheel: return Primitive::Cylinder;
    case MeshShape::Sphere: return Primitive::Sphere;
    case MeshShape::Capsule: return Primitive::Capsule;
    case MeshShape::Plane: return Primitive::Plane;
  }
  // A shape value without a case above is drawn as a box.
  return Primitive::Box;
}

// Scene shapes are unit sized; the renderer's cylinder and capsule are 1 wide
// and 2 tall, its plane 10 metres across.
Mat4 shapeFit(MeshShape shape) {
  switch (shape) {
    case MeshShape::Cylinder:
    case MeshShape::Capsule: return glm::scale(Mat4(1.0f), Vec3(1.0f, 0.5f, 1.0f));
    case MeshShape::Plane: return glm::scale(Mat4(1.0f), Vec3(0.1f));
    // A wheel is a cylinder lying along x, the axle.
    case MeshShape::Wheel:
      // The scale applies first, then the quarter turn about z: the cylinder's top (0, 1, 0)
      // shrinks to (0, 0.5, 0) and lands at (-0.5, 0, 0), so the wheel is one unit wide along x.
      return glm::rotate(Mat4(1.0f), glm::half_pi<float>(), Vec3(0, 0, 1)) * glm::scale(Mat4(1.0f), Vec3(1.0f, 0.5f, 1.0f));
    default: return Mat4(1.0f);
  }
}

SurfaceMaterial surfaceOf(const Material* m) {
  SurfaceMaterial s;
  // Without a material the surface keeps the defaults of SurfaceMaterial.
  if (!m) return s;
  s.baseColour = m->colour;
  s.texture = m->texture;
  s.textureTiling = m->tiling;
  // Textured surfaces are mapped by world position, so scaling an object does not stretch its
  // texture. Decals are left out and keep the default mapping.
  if (!s.texture.empty() && !m->decal) s.mapping = TextureMapping::WorldSpace;
  s.emission = m->emissive ? 1.0f : 0.0f;
  s.blended = m->decal;
  return s;
}

// Names a renderer's drawing (its part `part` for a model node) for the
// renderer to recognise frame after frame; 0 past the parts a name can tell apart.
std::uint64_t sourceOf(const MeshRenderer& renderer, std::size_t part) {
  constexpr std::size_t kParts = 256;
  if (part >= kParts - 1) return 0;
  return (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&renderer)) * kParts) + part + 1;
}

// How much a glowing tint lights up what it covers, of the tinted colour.
constexpr float kTintGlow = 0.35f;

// The surface under a tint, drawn towards the tint's colour by its alpha:
// lit as before, with its texture, so it keeps its shape and shading.
SurfaceMaterial tinted(SurfaceMaterial under, const Material& tint) {
  const float weight = std::clamp(tint.colour.w, 0.0f, 1.0f);
  const glm::vec3 colour = glm::mix(glm::vec3(under.baseColour), glm::vec3(tint.colour), weight);
  under.baseColour = glm::vec4(colour, under.baseColour.w);
  if (tint.emissive) under.emission = std::max(under.emission, kTintGlow);
  return under;
}

// A renderer's own surface, or a tint over the material it covers.
SurfaceMaterial surfaceOf(const MeshRenderer& renderer) {
  const Material* m = renderer.material();
  if (m && m->tint) return tinted(surfaceOf(renderer.tintedMaterial()), *m);
  return surfaceOf(m);
}

// The sky and light of a time of day other than the plain day, which the
// scene's camera and sun give.
struct SkyLook {
  glm::vec4 zenith;
  glm::vec4 horizon;
  glm::vec3 sunColour;
  // Of the scene's sun.
  float sunIntensityShare;
  glm::vec3 ambientSky;
  glm::vec3 ambientGround;
  float ambientIntensity;
  float stars;
};

// A dark sky, moonlight instead of sunlight, a dim blue ambient.
constexpr SkyLook kNight{{0.015f, 0.025f, 0.07f, 1.0f}, {0.07f, 0.09f, 0.16f, 1.0f}, {0.62f, 0.72f, 1.0f}, 0.2f,
                         {0.16f, 0.2f, 0.32f},          {0.06f, 0.06f, 0.07f},      0.45f,                0.9f};
// A deep blue sky glowing warm at the horizon, a low orange sun, a dimmer ambient and the first stars.
constexpr SkyLook kDusk{{0.16f, 0.2f, 0.4f, 1.0f}, {0.97f, 0.6f, 0.38f, 1.0f}, {1.0f, 0.63f, 0.36f}, 0.6f,
                        {0.4f, 0.4f, 0.55f},       {0.22f, 0.17f, 0.15f},      0.45f,               0.15f};

void apply(const SkyLook& look, FrameView& frame) {
  frame.camera.clearColour = look.zenith;
  frame.camera.horizonColour = look.horizon;
  frame.lighting.sun.colour = look.sunColour;
  frame.lighting.sun.intensity *= look.sunIntensityShare;
  frame.lighting.ambientSkyColour = look.ambientSky;
  frame.lighting.ambientGroundColour = look.ambientGround;
  frame.lighting.ambientIntensity = look.ambientIntensity;
  frame.lighting.starBrightness = look.stars;
}

}  // namespace

void SceneView::build(World& world, FrameView& frame) {
  frame.items.clear();
  frame.ui.clear();
  frame.lighting = SceneLighting{};
  frame.camera = FrameCamera{};
  addCamera(world, frame);
  motion_.beginFrame();
  addLightsAndMeshes(world, frame);
  motion_.endFrame();
}

void SceneView::addCamera(World& world, FrameView& frame) {
  const Camera* chosen = Camera::rendering(world);
  // With no camera to render, the frame keeps the default view set in build.
  if (!chosen) return;
  frame.camera.positionMetres = chosen->transform().position();
  frame.camera.rotation = chosen->transform().rotation();
  frame.camera.verticalFovDegrees = chosen->fieldOfViewDegrees;
  frame.camera.nearClipMetres = chosen->nearClip;
  frame.camera.farClipMetres = chosen->farClip;
  frame.camera.clearColour = chosen->clearColour;
}

void SceneView::addLightsAndMeshes(World& world, FrameView& frame) {
  bool haveSun = false;
  const Environment* environment = nullptr;
  for (SceneObject* o : world.objects()) {
    if (!o->activeInHierarchy() || o->isBeingDestroyed()) continue;
    for (Component* c : o->components()) {
      if (!c->enabled()) continue;
      if (auto* light = dynamic_cast<Light*>(c)) {
        if (light->kind == LightKind::Directional && !haveSun) {
          haveSun = true;
          frame.lighting.sun.direction = o->transform().forward();
          frame.lighting.sun.colour = light->colour;
          frame.lighting.sun.intensity = light->intensity;
        } else if (light->kind == LightKind::Point) {
          frame.lighting.pointLights.push_back({o->transform().position(), light->colour, light->intensity, light->rangeMetres});
        } else if (light->kind == LightKind::Spot) {
          frame.lighting.spotLights.push_back({o->transform().position(), o->transform().forward(), light->colour,
                                               light->intensity, light->rangeMetres, light->spotAngleDegrees});
        }
      } else if (auto* env = dynamic_cast<Environment*>(c)) {
        environment = env;
      } else if (auto* mesh = dynamic_cast<MeshRenderer*>(c)) {
        if (const ModelMesh* nodeMesh = mesh->nodeMesh()) {
          addModelNode(*o, *mesh, *nodeMesh, frame);
          continue;
        }
        if (!mesh->model.empty()) {
          // A static model is drawn here; otherwise its nodes draw it.
          const Mat4 toWorld = o->transform().localToWorldMatrix();
          std::size_t firstPart = 0;
          for (const MeshRenderer::ModelPiece& piece : mesh->modelPieces()) {
            addModelMesh(toWorld * piece.nodeToModel, *piece.mesh, piece.materials, mesh->material(),
                         mesh->castShadows, motion_.moving(o->transform()), Source{*mesh, firstPart}, frame);
            firstPart += piece.mesh->parts.size();
          }
          continue;
        }
        DrawItem item;
        item.primitive = primitiveOf(mesh->mesh);
        item.model = o->transform().localToWorldMatrix() * shapeFit(mesh->mesh);
        item.material = surfaceOf(*mesh);
        item.castsShadow = mesh->castShadows && !item.material.blended;
        item.source = sourceOf(*mesh, 0);
        item.moving = motion_.moving(o->transform());
        frame.items.push_back(std::move(item));
      }
    }
  }
  applyEnvironment(environment, frame);
}

void SceneView::applyEnvironment(const Environment* environment, FrameView& frame) {
  const Environment plainDay;
  const Environment& e = environment ? *environment : plainDay;
  frame.lighting.fog = {e.fog, e.fogStartMetres, e.fogEndMetres};
  if (e.timeOfDay == TimeOfDay::Night) apply(kNight, frame);
  if (e.timeOfDay == TimeOfDay::Dusk) apply(kDusk, frame);
}

// A material set on the model's own renderer colours all of it, and a tint
// set there (an obstacle's blink) is laid over every part; otherwise each
// part has the model's material, textured along its own coordinates.
void SceneView::addModelNode(const SceneObject& o, const MeshRenderer& node, const ModelMesh& mesh, FrameView& frame) {
  const Material* override = nullptr;
  for (const SceneObject* up = o.parent(); up && !override; up = up->parent()) {
    const auto* owner = up->getComponent<MeshRenderer>();
    if (owner && !owner->model.empty()) override = owner->material();
  }
  addModelMesh(o.transform().localToWorldMatrix(), mesh, node.materials, override, node.castShadows,
               motion_.moving(o.transform()), Source{node, 0}, frame);
}

void SceneView::addModelMesh(const Mat4& model, const ModelMesh& mesh, const std::vector<Material*>& materials,
                             const Material* override, bool castShadows, bool moving, Source source,
                             FrameView& frame) {
  for (std::size_t i = 0; i < mesh.parts.size(); ++i) {
    DrawItem item;
    item.primitive = Primitive::Mesh;
    item.mesh = modelMeshes_.meshOf(mesh.parts[i]);
    item.model = model;
    const bool replaced = override && !override->tint;
    item.material = surfaceOf(replaced ? override : i < materials.size() ? materials[i] : nullptr);
    if (!replaced) item.material.mapping = TextureMapping::MeshUv;
    if (override && override->tint) item.material = tinted(item.material, *override);
    item.castsShadow = castShadows;
    item.moving = moving;
    item.source = sourceOf(source.renderer, source.firstPart + i);
    frame.items.push_back(std::move(item));
  }
}

}  // namespace engine
