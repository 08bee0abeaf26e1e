#include "runtime/app/SceneView.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/materials/Material.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace engine {

namespace {

PixelRect toPixels(const ScreenRect& r) { return {r.x, r.y, r.width, r.height}; }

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
  if (!s.texture.empty()) s.mapping = TextureMapping::WorldSpace;
  s.emission = m->emissive ? 1.0f : 0.0f;
  return s;
}

HorizontalAlign alignOf(TextAlign a) {
  switch (a) {
    case TextAlign::Left: return HorizontalAlign::Left;
    case TextAlign::Centre: return HorizontalAlign::Centre;
    case TextAlign::Right: return HorizontalAlign::Right;
  }
  return HorizontalAlign::Centre;
}

float canvasScale(const SceneObject& o, glm::ivec2 window) {
  const Canvas* canvas = o.getComponentInParent<Canvas>();
  return canvas ? std::min(window.x / canvas->referenceWidth, window.y / canvas->referenceHeight) : 1.0f;
}

}  // namespace

void SceneView::build(World& world, glm::ivec2 windowSizePx, FrameView& frame) {
  frame.items.clear();
  frame.ui.clear();
  frame.lighting.pointLights.clear();
  buttonIds_.clear();
  addCamera(world, frame);
  addLightsAndMeshes(world, frame);
  addUi(world, windowSizePx, frame);
}

std::uint64_t SceneView::buttonComponent(int uiId) const {
  return uiId >= 0 && static_cast<std::size_t>(uiId) < buttonIds_.size() ? buttonIds_[static_cast<std::size_t>(uiId)] : 0;
}

void SceneView::addCamera(World& world, FrameView& frame) {
  const Camera* chosen = nullptr;
  for (SceneObject* o : world.objects()) {
    const Camera* c = o->getComponent<Camera>();
    if (c && c->isActiveAndEnabled() && (!chosen || c->depth >= chosen->depth)) chosen = c;
  }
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
        }
      } else if (auto* mesh = dynamic_cast<MeshRenderer*>(c)) {
        DrawItem item;
        item.primitive = primitiveOf(mesh->mesh);
        item.model = o->transform().localToWorldMatrix() * shapeFit(mesh->mesh);
        item.material = surfaceOf(mesh->material());
        frame.items.push_back(std::move(item));
      }
    }
  }
}

void SceneView::addUi(World& world, glm::ivec2 window, FrameView& frame) {
  std::vector<SceneObject*> canvases;
  for (SceneObject* o : world.objects()) {
    if (o->getComponent<Canvas>() && o->activeInHierarchy() && !o->isBeingDestroyed() &&
        !(o->parent() && o->parent()->getComponentInParent<Canvas>()))
      canvases.push_back(o);
  }
  std::stable_sort(canvases.begin(), canvases.end(), [](SceneObject* a, SceneObject* b) {
    return a->getComponent<Canvas>()->sortOrder < b->getComponent<Canvas>()->sortOrder;
  });
  const float w = static_cast<float>(window.x);
  const float h = static_cast<float>(window.y);
  // Depth first: children draw over their parents, later siblings over earlier ones.
  auto visit = [&](auto&& self, SceneObject& o) -> void {
    if (!o.activeSelf()) return;
    if (o.getComponent<UiRect>()) {
      const PixelRect rect = toPixels(layoutRect(o, w, h));
      const float scale = canvasScale(o, window);
      const Image* image = o.getComponent<Image>();
      const Text* text = o.getComponent<Text>();
      const Button* button = o.getComponent<Button>();
      if (button && button->enabled()) {
        UiButton b;
        b.rect = rect;
        b.label = text && text->enabled() ? text->text : button->label;
        b.id = static_cast<int>(buttonIds_.size());
        buttonIds_.push_back(button->id());
        b.colour = button->colour;
        b.labelColour = text ? text->colour : button->labelColour;
        b.labelSizePx = (text ? text->fontSize : button->fontSize) * scale;
        b.cornerRadiusPx = (image ? image->cornerRadius : 12.0f) * scale;
        if (image && image->enabled()) b.sprite = image->sprite.name;
        b.interactable = button->interactable;
        frame.ui.emplace_back(b);
      } else {
        if (image && image->enabled()) {
          if (image->sprite.name.empty()) {
            frame.ui.emplace_back(UiPanel{rect, image->colour, image->cornerRadius * scale, true});
          } else {
            UiImage picture;
            picture.rect = rect;
            picture.sprite = image->sprite.name;
            picture.colour = image->colour;
            // A UI object's roll is its clockwise turn on screen (the steering wheel).
            picture.rotationDegrees = o.transform().localEulerAngles().z;
            frame.ui.emplace_back(picture);
          }
        }
        if (text && text->enabled()) {
          UiText t;
          t.rect = rect;
          t.text = text->text;
          t.sizePx = text->fontSize * scale;
          t.colour = text->colour;
          t.horizontalAlign = alignOf(text->align);
          t.verticalAlign = VerticalAlign::Middle;
          t.bold = text->bold;
          t.shadow = !image;
          frame.ui.emplace_back(t);
        }
      }
    }
    for (Transform* child : o.transform().children()) self(self, child->object());
  };
  for (SceneObject* canvas : canvases) visit(visit, *canvas);
}

}  // namespace engine
