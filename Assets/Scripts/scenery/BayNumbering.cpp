#include "Assets/Scripts/scenery/BayNumbering.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/materials/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Bays a row apart differ by more than this along z.
constexpr float kRowDepthMetres = 3.0f;
// The number is painted towards the bay's end, 1.5 m a side.
constexpr float kNumberFromCentreMetres = 1.4f;
constexpr float kNumberSideMetres = 1.5f;

// A bay is the piece that holds a marked surface; a surface straight in the
// level group is no bay of its own.
void collectBays(const engine::SceneObject& level, engine::SceneObject& object, const engine::Material& marking,
                 std::vector<engine::SceneObject*>& bays) {
  for (engine::Transform* child : object.transform().children()) {
    engine::SceneObject& piece = child->object();
    const auto* renderer = piece.getComponent<engine::MeshRenderer>();
    if (renderer && renderer->material() == &marking && piece.parent() && piece.parent() != &level &&
        std::find(bays.begin(), bays.end(), piece.parent()) == bays.end()) {
      bays.push_back(piece.parent());
    }
    collectBays(level, piece, marking, bays);
  }
}

constexpr const char* kPaintName = "BayNumber";

bool hasPaint(const engine::SceneObject& bay) {
  for (const engine::Transform* child : bay.transform().children()) {
    if (child->object().name() == kPaintName) return true;
  }
  return false;
}

engine::Material& numberMaterial(engine::World& world, int number) {
  const std::string name = "bay_number_" + std::to_string(number);
  if (engine::Material* existing = world.materials().find(name)) return *existing;
  engine::Material m;
  m.name = name;
  m.texture = name;
  m.decal = true;
  return world.materials().define(m);
}

}  // namespace

int BayNumbering::paint(engine::World& world, engine::SceneObject& level, const engine::Material& bayMarking) {
  std::vector<engine::SceneObject*> bays;
  collectBays(level, level, bayMarking, bays);
  const auto row = [](const engine::SceneObject* bay) {
    return std::lround(bay->transform().position().z / kRowDepthMetres);
  };
  std::stable_sort(bays.begin(), bays.end(), [&](const engine::SceneObject* a, const engine::SceneObject* b) {
    if (row(a) != row(b)) return row(a) < row(b);
    return a->transform().position().x < b->transform().position().x;
  });
  int number = 0;
  for (engine::SceneObject* bay : bays) {
    ++number;
    // A level dressed again keeps the numbers it has.
    if (hasPaint(*bay)) continue;
    engine::SceneObject& paint = world.createObject(kPaintName, bay);
    // Above the bay's surface and the spot's glowing marking.
    paint.transform().setLocalPosition({0.0f, 0.03f, kNumberFromCentreMetres});
    // Mesh shapes are unit sized before the object's scale.
    paint.transform().setLocalScale(engine::Vec3(kNumberSideMetres, 1.0f, kNumberSideMetres));
    auto& renderer = paint.addComponent<engine::MeshRenderer>();
    renderer.mesh = engine::MeshShape::Plane;
    renderer.setMaterial(&numberMaterial(world, number));
  }
  return number;
}
