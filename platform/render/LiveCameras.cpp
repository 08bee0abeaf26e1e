/*
 * Keeps a list of live cameras, updated on each change of state, and picks the one to render from
 * it, walking the scene's objects only when depths tie.
 */
#include "platform/render/LiveCameras.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace engine {

LiveCameras& LiveCameras::of(World& world) {
  if (auto* system = world.findSystem<LiveCameras>()) return *system;
  return world.addSystem<LiveCameras>();
}

void LiveCameras::changed(const Camera& camera, bool live) {
  // Erasing first keeps a camera from being listed twice if it is reported live again.
  std::erase(cameras_, &camera);
  if (live) cameras_.push_back(&camera);
}

const Camera* LiveCameras::rendering(const World& world) const {
  // Holds the cameras tied at the highest depth so far: depths 0, 5, 5, 1 leave the two at 5.
  std::vector<const Camera*> deepest;
  for (const Camera* c : cameras_) {
    if (!deepest.empty() && c->depth < deepest.front()->depth) continue;
    if (!deepest.empty() && c->depth > deepest.front()->depth) deepest.clear();
    deepest.push_back(c);
  }
  if (deepest.size() <= 1) return deepest.empty() ? nullptr : deepest.front();
  // A tie goes to the camera whose object comes last in the scene.
  const std::vector<SceneObject*>& objects = world.objects();
  const Camera* chosen = nullptr;
  for (const SceneObject* o : objects) {
    for (const Camera* c : deepest) {
      if (&c->object() == o) chosen = c;
    }
  }
  return chosen;
}

}  // namespace engine
