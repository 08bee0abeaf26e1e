#pragma once

#include <vector>

#include "platform/core/WorldSystem.h"

namespace engine {

class Camera;
class World;

// The world's live cameras, kept as they come to life and go, so that the
// camera that renders is found without walking every object of the scene
// (scripts ask for it every frame, and a scene holds thousands of objects).
class LiveCameras : public WorldSystem {
 public:
  static LiveCameras& of(World& world);

  void changed(const Camera& camera, bool live);
  // Of the live cameras, the one with the highest depth; on a tie the later
  // one in scene order. nullptr with none live.
  const Camera* rendering(const World& world) const;

 private:
  std::vector<const Camera*> cameras_;
};

}  // namespace engine
