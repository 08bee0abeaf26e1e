#pragma once

#include "Assets/Scripts/scoring/StarRule.h"

namespace engine {
class SceneObject;
}  // namespace engine

// Where and when the car parked in a level run, for judging the run once it
// is completed: the completion may come seconds later, and the run is judged
// as it stood on entering the spot.
class ParkedSpot {
 public:
  // Keeps the first spot entered, and the time left then; later ones are ignored.
  void record(engine::SceneObject& spotZone, float timeLeftSeconds);

  // The run as judged: the time left on parking (else `timeLeftNowSeconds`)
  // and how `player` stands in the bay of the spot (the zone's parent, else
  // the zone itself); without a spot the run has no bay.
  ParkResult judge(float timeAllowedSeconds, float timeLeftNowSeconds, int touches,
                   const engine::SceneObject* player) const;

 private:
  engine::SceneObject* zone_ = nullptr;
  float timeLeftSeconds_ = 0.0f;
};
