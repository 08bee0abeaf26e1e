#pragma once

#include <optional>
#include <string>

#include "Assets/Scripts/scoring/BayFit.h"

// What a completed level run is judged on.
struct ParkResult {
  float timeLeftSeconds = 0.0f;
  float timeAllowedSeconds = 0.0f;
  // Bumps that did not end the run: kerbs, and solid things the car ran into.
  int touches = 0;
  // How the car stood in its bay; nullopt when the run ended without one
  // (a mission's own ending), which is then judged on time and touches alone.
  std::optional<BayFit> bay;
};

// The least a run needs for a number of stars; every limit must hold.
struct StarTier {
  float timeLeftShare;  // of the time allowed
  int touches;          // at most
  float angleDegrees;   // at most, off the bay's axis
  float offsetMetres;   // at most, off the bay's centre line
};

// The limits for three and for two stars. Any completed run earns one.
struct StarThresholds {
  StarTier three{0.40f, 0, 5.0f, 0.25f};
  StarTier two{0.20f, 1, 12.0f, 0.50f};
};

// One to three stars for a completed run, and a line saying why.
struct StarScore {
  int stars = 1;
  // "Time 1:42 left · no touch · square in the bay"
  std::string why;
};

// Stars reward a clean park; entering the spot has already completed the
// level. With the default thresholds:
// - three: at least 40 % of the time allowed left, no touch, and the car
//   within 5 degrees of the bay's axis and 25 cm of its centre line;
// - two: at least 20 % left, at most one touch, within 12 degrees and 50 cm;
// - one: any other completion.
// A run that ended without a bay is judged on time and touches alone.
class StarRule {
 public:
  explicit StarRule(StarThresholds thresholds = {}) : thresholds_(thresholds) {}

  StarScore score(const ParkResult& run) const;

  const StarThresholds& thresholds() const { return thresholds_; }

  // "M:SS" of whole seconds, rounded down; negative times show as 0:00.
  static std::string clock(float seconds);

 private:
  bool meets(const ParkResult& run, const StarTier& tier) const;
  std::string why(const ParkResult& run) const;

  StarThresholds thresholds_;
};
