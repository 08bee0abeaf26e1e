/*
 * Holds on to the first parking zone and its time until the run is judged. The zone is a bare
 * pointer that must outlive judge(), and the car's pose is read when judge() runs, not on
 * recording.
 */
#include "Assets/Scripts/gameplay/levelrun/ParkedSpot.h"

#include "platform/core/SceneObject.h"

void ParkedSpot::record(engine::SceneObject& spotZone, float timeLeftSeconds) {
  if (zone_) return;
  zone_ = &spotZone;
  timeLeftSeconds_ = timeLeftSeconds;
}

ParkResult ParkedSpot::judge(float timeAllowedSeconds, float timeLeftNowSeconds, int touches,
                             const engine::SceneObject* player) const {
  ParkResult run;
  run.timeAllowedSeconds = timeAllowedSeconds;
  run.timeLeftSeconds = zone_ ? timeLeftSeconds_ : timeLeftNowSeconds;
  run.touches = touches;
  if (zone_ && player) {
    const engine::Transform* bay = zone_->transform().parent();
    run.bay = BayFit::measure(player->transform(), bay ? *bay : zone_->transform());
  }
  return run;
}
