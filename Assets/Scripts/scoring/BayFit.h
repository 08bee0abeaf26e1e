#pragma once

namespace engine {
class Transform;
}  // namespace engine

// How a car stands in a bay, seen from above. The bay is a transform whose
// position is the bay's centre and whose forward (+z) is its axis.
struct BayFit {
  // Between the car's heading and the bay's axis, 0 to 90: a car parked nose
  // out is as square as one parked nose in.
  float angleDegrees = 0.0f;
  // From the bay's centre line to the car's centre, sideways, never negative.
  float offsetMetres = 0.0f;

  static BayFit measure(const engine::Transform& car, const engine::Transform& bay);
};
