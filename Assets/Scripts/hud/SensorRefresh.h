#pragma once

#include <optional>

#include "platform/math/Math.h"

// When the parking sensors take a new reading. The query against the physics
// world is the sensors' whole cost, and a car that holds still (or creeps by
// less than a centimetre) sees the same gaps: its reading is then taken again
// only every `kStillIntervalSeconds` of game time, enough for what moves
// around it (traffic, gates). A car that has moved or turned is read at once.
class SensorRefresh {
 public:
  static constexpr float kStillIntervalSeconds = 0.1f;

  // Whether to read again now, the car's body at this pose after
  // `deltaSeconds` of game time; true once after each `forget`.
  bool due(const engine::Vec3& position, const engine::Quat& rotation, float deltaSeconds);
  // Makes the next call due (the sensors stopped showing).
  void forget() { last_.reset(); }

 private:
  struct Pose {
    engine::Vec3 position;
    engine::Quat rotation;
    float sinceSeconds;
  };
  std::optional<Pose> last_;
};
