/*
 * Maps a distance to a bar colour and a beep interval, without state.
 */
#include "Assets/Scripts/hud/SensorWarning.h"

#include <algorithm>

SensorWarning::Band SensorWarning::band(std::optional<float> distanceMetres) {
  if (!distanceMetres) return kClear;
  if (*distanceMetres < kCloseMetres) return kRed;
  if (*distanceMetres <= kNearMetres) return kYellow;
  return kGreen;
}

std::optional<float> SensorWarning::beepInterval(std::optional<float> distanceMetres) {
  if (!distanceMetres || *distanceMetres > kNearMetres) return std::nullopt;
  // 0 at kNearMetres, 1 from kContinuousMetres in. At 0.9 m it is 0.5, giving 0.36 s.
  const float nearness = (kNearMetres - std::max(*distanceMetres, kContinuousMetres)) / (kNearMetres - kContinuousMetres);
  return kSlowestBeepSeconds + (kBeepSeconds - kSlowestBeepSeconds) * nearness;
}
