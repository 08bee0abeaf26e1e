#pragma once

namespace engine {

// How a car's engine sounds across its range: the loop's playback pitch and
// volume at idle and at full revs.
struct EngineNoteDef {
  float idlePitch = 0.75f;
  float topPitch = 1.9f;
  float idleVolume = 0.22f;
  float fullVolume = 0.6f;
  // The share of the revs that the throttle adds on top of road speed: a
  // pressed pedal is heard before the car gathers speed.
  float throttleRevsShare = 0.3f;
};

struct EngineNote {
  float pitch = 1.0f;
  float volume = 0.0f;
};

// The note for a car at `speedFraction` of its top speed (0..1, either
// direction) with the pedal at `throttle` (0..1). Inputs out of range are
// clamped, NaN counts as 0. Pitch and volume rise with both.
EngineNote engineNote(const EngineNoteDef& def, float speedFraction, float throttle);

}  // namespace engine
