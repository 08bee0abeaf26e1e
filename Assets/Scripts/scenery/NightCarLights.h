#pragma once

namespace engine {
class SceneObject;
class World;
}  // namespace engine

// Head- and tail-lights that light the way at night, fitted to a car by the
// size of its body collider.
struct NightCarLightsDef {
  float headlightRangeMetres = 30.0f;
  float headlightConeDegrees = 62.0f;
  float headlightIntensity = 2.4f;
  // Below the horizontal, so the beams land on the road ahead.
  float headlightDipDegrees = 7.0f;
  float taillightRangeMetres = 4.5f;
  float taillightIntensity = 0.9f;
};

class NightCarLights {
 public:
  // Adds the lights as children of `car` (once: a car that has them keeps them).
  static void fit(engine::World& world, engine::SceneObject& car, const NightCarLightsDef& def = {});
};
