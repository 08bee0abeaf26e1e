#pragma once

namespace engine {
class Material;
class SceneObject;
class World;
}  // namespace engine

// Paints a number in every bay of a level, read from the bay's entrance:
// bays are the pieces whose surface wears `bayMarking`, numbered 1, 2, ...
// row by row (nearest row to the start first), left to right.
class BayNumbering {
 public:
  // Returns how many bays were numbered.
  static int paint(engine::World& world, engine::SceneObject& level, const engine::Material& bayMarking);
};
