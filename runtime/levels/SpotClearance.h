#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "runtime/levels/LevelPieces.h"

namespace engine {

// The gaps round a car standing centred and square in a bay, to the nearest
// obstacle on each side.
struct SpotClearance {
  enum Side { Left, Right, Front, Back };
  static constexpr std::array<const char*, 4> kSideNames{"left", "right", "front", "back"};
  // A side with nothing closer than this is open.
  static constexpr float kReachMetres = 3.0f;

  struct Gap {
    // Metres from the car's side to the obstacle; below zero the car
    // standing in the bay already touches it. Nothing: the side is open.
    std::optional<float> metres;
    std::string obstacle;  // its path
  };
  std::array<Gap, 4> sides;

  // Each side is measured across the car's own span: left and right over
  // its length, front and back over its width, so an obstacle off a corner
  // counts for no side. Only obstacles count (a touch fails on them); bay
  // lines and solid pieces do not. Parts lower than `groundMetres` (marks
  // on the ground) or higher than the car are passed over.
  // `bay` gives the bay's centre and its axes (+z the way in).
  static SpotClearance measure(const Transform& bay, Vec3 carSizeMetres, const std::vector<LevelPiece>& pieces,
                               float groundMetres = 0.05f);

  // The tightest side; nothing when every side is open.
  std::optional<Side> tightest() const;
};

}  // namespace engine
