#pragma once

#include "Assets/Scripts/scoring/StarRule.h"
#include "platform/core/Behaviour.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

class StarRow;

// The stars of the level-complete panel. award() judges the run by the
// StarRule, keeps the level's best in the store, writes the reason line and
// fills the row's stars one after another, each with `starSound` (which
// should be heard over the scene's listener: the level's end silences it).
class LevelStars : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  StarRow* row = nullptr;
  engine::Text* reasonText = nullptr;
  engine::AudioSource* starSound = nullptr;
  float firstStarSeconds = 0.6f;  // from the award to the first star
  float nextStarSeconds = 0.35f;  // between stars

  // Judges the run of `level` and starts showing its stars.
  void award(int level, const ParkResult& run);
  // Fills the next star; scheduled by award until all are shown.
  void revealStar();

  // The score of the latest award.
  const StarScore& score() const { return score_; }

 private:
  StarScore score_;
  int shown_ = 0;
};
