/*
 * Blends from idle to top values, the pitch by revs and the volume by load.
 */
#include "platform/audio/EngineNote.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float unit(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }
}  // namespace

EngineNote engineNote(const EngineNoteDef& def, float speedFraction, float throttle) {
  const float speed = unit(speedFraction);
  const float pedal = unit(throttle);
  const float share = unit(def.throttleRevsShare);
  const float revs = std::min(1.0f, speed * (1.0f - share) + pedal * share);
  // Load makes an engine louder than its revs alone.
  const float load = std::max(pedal, speed * 0.6f);
  // With the default def, half speed and no pedal give revs 0.35 and load 0.3, so pitch 1.1525 and
  // volume 0.334.
  return EngineNote{def.idlePitch + (def.topPitch - def.idlePitch) * revs,
                    def.idleVolume + (def.fullVolume - def.idleVolume) * load};
}

}  // namespace engine
