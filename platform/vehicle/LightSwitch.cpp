#include "platform/vehicle/LightSwitch.h"

#include <algorithm>

#include "platform/core/Descendants.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/materials/Material.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

void LightSwitch::set(World& world, SceneObject& vehicle, bool on) {
  if (on == on_) return;
  SceneObject* lamps = firstDescendantNamed(vehicle, nodeName_);
  // Not there yet (a model not placed): try again on the next change.
  if (!lamps) return;
  on_ = on;
  for (MeshRenderer* renderer : lamps->getComponentsInChildren<MeshRenderer>(true)) {
    if (on) {
      unlit_[renderer->id()] = renderer->materials;
      for (Material*& m : renderer->materials) {
        if (m) m = glowing(world, *m);
      }
    } else if (const auto it = unlit_.find(renderer->id()); it != unlit_.end()) {
      renderer->materials = it->second;
      unlit_.erase(it);
    }
  }
}

// A lit lamp is brighter than the unlit lens and ignores the scene's light.
Material* LightSwitch::glowing(World& world, const Material& unlit) {
  const std::string name = unlit.name + " (lit)";
  if (Material* existing = world.materials().find(name)) return existing;
  Material lit = unlit;
  lit.name = name;
  lit.emissive = true;
  const float brightest = std::max({unlit.colour.x, unlit.colour.y, unlit.colour.z, 1e-3f});
  lit.colour = Vec4(Vec3(unlit.colour) / brightest, unlit.colour.w);
  return &world.materials().define(lit);
}

}  // namespace engine
