#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/SceneReader.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

// The shipped scene files and the panels in them, read as the game reads
// them (prefabs and levels included) but never started, so every panel can
// be looked at as drawn whatever the scene would show first.
namespace shipped_ui {

inline std::filesystem::path assetRoot() { return std::filesystem::path(PARKING_SOURCE_DIR) / "Assets"; }

// Every scene file's name, sorted.
inline std::vector<std::string> sceneNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(assetRoot() / "Scenes")) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A world that reads the shipped assets.
inline std::unique_ptr<engine::World> makeWorld() {
  engine::WorldSettings settings;
  settings.assetRoot = assetRoot();
  return std::make_unique<engine::World>(settings);
}

struct Scene {
  std::string name;
  std::vector<std::unique_ptr<engine::SceneObject>> objects;  // depth first
};

inline Scene readScene(engine::World& world, const std::string& name) {
  engine::SceneReader::Result read = engine::SceneReader(world).read(assetRoot() / "Scenes" / (name + ".json"));
  if (!read.ok) throw std::runtime_error("cannot read scene " + name + ": " + read.error);
  return {name, std::move(read.objects)};
}

// The object and everything below it, active or not: all a panel may show.
inline std::vector<const engine::SceneObject*> subtree(const engine::SceneObject& root) {
  std::vector<const engine::SceneObject*> out{&root};
  for (std::size_t i = 0; i < out.size(); ++i) {
    for (const engine::Transform* child : out[i]->transform().children()) out.push_back(&child->object());
  }
  return out;
}

inline const engine::Canvas* canvasOf(const engine::SceneObject& object) {
  return object.getComponentInParent<engine::Canvas>();
}

// A screen-filling layer with a backdrop that takes the presses, and
// content: a modal panel (a shade over one button lets presses through).
inline bool isLayer(const engine::SceneObject& o) {
  const auto* rect = o.getComponent<engine::UiRect>();
  const auto* image = o.getComponent<engine::Image>();
  return rect && rect->stretch && image && image->blocksPointer && !o.transform().children().empty();
}

// A card laid straight on a canvas: a backdrop with content, not screen-filling.
inline bool isCard(const engine::SceneObject& o) {
  const auto* rect = o.getComponent<engine::UiRect>();
  const engine::SceneObject* parent = o.parent();
  return rect && !rect->stretch && o.getComponent<engine::Image>() && !o.transform().children().empty() && parent &&
         parent->getComponent<engine::Canvas>();
}

// The panels of a scene: the outermost layers below each canvas, and the cards on a canvas.
inline std::vector<const engine::SceneObject*> panelsOf(const Scene& scene) {
  std::vector<const engine::SceneObject*> panels;
  for (const auto& object : scene.objects) {
    const engine::SceneObject& o = *object;
    if (o.getComponent<engine::Canvas>() || !canvasOf(o)) continue;
    bool insideLayer = false;
    for (const engine::SceneObject* p = o.parent(); p && !p->getComponent<engine::Canvas>(); p = p->parent()) {
      insideLayer = insideLayer || isLayer(*p);
    }
    if ((isLayer(o) && !insideLayer) || isCard(o)) panels.push_back(&o);
  }
  return panels;
}

}  // namespace shipped_ui
