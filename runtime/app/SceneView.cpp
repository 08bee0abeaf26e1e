#include "runtime/app/SceneView.h"

#include <glm/gtc/matrix_transform.hpp>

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
      return glm::rotate(Mat4(1.0f), glm::half_pi<float>(), Vec3(0, 0, 1)) * glm::scale(Mat4(1.0f), Vec3(1.0f, 0.5f, 1.0f));
    default: return Mat4(1.0f);
  }
}

SurfaceMaterial surfaceOf(const Material* m) {
  SurfaceMaterial s;
  if (!m) return s;
  s.baseColour = m->colour;
  s.texture = m->texture;
  s.textureTiling = m->tiling;
  if (!s.texture.empty() && !m->decal) s.mapping = TextureMapping::WorldSpace;
  s.emission = m->emissive ? 1.0f : 0.0f;
  s.blended = m->decal;
  return s;
}

// How a night looks: a dark sky, moonlight instead of sunlight, a dim blue ambient.
void applyNight(FrameView& frame) {
  frame.camera.clearColour = {0.015f, 0.025f, 0.07f, 1.0f};
  frame.camera.horizonColour = {0.07f, 0.09f, 0.16f, 1.0f};
  frame.lighting.sun.colour = {0.62f, 0.72f, 1.0f};
  frame.lighting.sun.intensity *= 0.2f;
  frame.lighting.ambientSkyColour = {0.16f, 0.2f, 0.32f};
  frame.lighting.ambientGroundColour = {0.06f, 0.06f, 0.07f};
  frame.lighting.ambientIntensity = 0.45f;
  frame.lighting.starBrightness = 0.9f;
}

}  // namespace

void SceneView::build(World& world, FrameView& frame) {
  frame.items.clear();
  frame.ui.clear();
  frame.lighting = SceneLighting{};
  frame.camera = FrameCamera{};
  addCamera(world, frame);
  addLightsAndMeshes(world, frame);
}

void SceneView::addCamera(World& world, FrameView& frame) {
  const Camera* chosen = Camera::rendering(world);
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
        if (!mesh->model.empty()) continue;  // its nodes draw the model
        DrawItem item;
        item.primitive = primitiveOf(mesh->mesh);
        item.model = o->transform().localToWorldMatrix() * shapeFit(mesh->mesh);
        item.material = surfaceOf(mesh->material());
        item.castsShadow = mesh->castShadows && !item.material.blended;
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
  if (e.timeOfDay == TimeOfDay::Night) applyNight(frame);
}

// A material set on the model's own renderer (an obstacle's blink) colours
// all of it; otherwise each part has the model's material, textured along its own coordinates.
void SceneView::addModelNode(const SceneObject& o, const MeshRenderer& node, const ModelMesh& mesh, FrameView& frame) {
  const Material* override = nullptr;
  for (const SceneObject* up = o.parent(); up && !override; up = up->parent()) {
    const auto* owner = up->getComponent<MeshRenderer>();
    if (owner && !owner->model.empty()) override = owner->material();
  }
  const Mat4 model = o.transform().localToWorldMatrix();
  for (std::size_t i = 0; i < mesh.parts.size(); ++i) {
    DrawItem item;
    item.primitive = Primitive::Mesh;
    item.mesh = modelMeshes_.meshOf(mesh.parts[i]);
    item.model = model;
    item.material = surfaceOf(override ? override : i < node.materials.size() ? node.materials[i] : nullptr);
    if (!override) item.material.mapping = TextureMapping::MeshUv;
    item.castsShadow = node.castShadows;
    frame.items.push_back(std::move(item));
  }
}

}  // namespace engine
