#pragma once

#include "runtime/render/FrameView.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine::demo {

// Where the player's car is and what the controls show.
struct DemoCarState {
  glm::vec3 positionMetres{-14.0f, 0.0f, 3.5f};
  float headingDegrees = 90.0f;  // 0 faces +z, 90 faces +x
  float steeringDegrees = 0.0f;  // the front wheels' angle
  float wheelTurnDegrees = 0.0f;  // how far the wheels have rolled
  bool braking = false;
};

// Button ids of the demo's UI.
enum DemoButton : int { kMenuButton = 1, kGasButton = 2, kBrakeButton = 3 };

// A small parking lot built from primitives: asphalt with marked bays,
// kerbs, parked cars, cones, lamps, trees, a target bay and the player's car,
// with a game-like UI on top. The same scene serves the demo and the benchmark.
class DemoScene {
 public:
  DemoScene();

  FrameView frame(const DemoCarState& car, glm::ivec2 windowSizePx) const;

 private:
  void addGround();
  void addBayRow(float rowZ, bool opensTowardsPositiveZ, int firstOccupied);
  void addKerbs();
  void addLampsAndTrees();
  void addCones();
  void addBuildings();

  std::vector<DrawItem> staticItems_;
  std::shared_ptr<const TriangleMesh> coneMesh_;
};

// The items of a low-poly car: body, cabin, windows, lights and four wheels.
void appendCar(std::vector<DrawItem>& items, const glm::mat4& placement, glm::vec4 paint, float steeringDegrees,
               float wheelTurnDegrees, bool braking);

}  // namespace engine::demo
