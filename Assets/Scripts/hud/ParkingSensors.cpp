/*
 * Measures the gaps round the player's car and shows them as lit bars and a beep. Each frame
 * update() decides whether the sensors show, lets SensorRefresh say whether to measure again, then
 * drives light() and beep() from the stored reading. Hiding empties that reading, so the same
 * calls darken the bars and silence the beep.
 */
#include "Assets/Scripts/hud/ParkingSensors.h"

#include <algorithm>
#include <cmath>

#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/gameplay/SetActiveIfPresent.h"
#include "Assets/Scripts/settings/PlayerSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/bodies/Collider.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace {
using Reg = engine::Registration<ParkingSensors>;

const engine::Vec4 kDarkBar{0.25f, 0.27f, 0.32f, 0.45f};
// Indexed by SensorWarning::Band, so the order must match the enum.
const engine::Vec4 kBandColours[] = {kDarkBar, {0.2f, 0.8f, 0.3f, 1.0f}, {1.0f, 0.8f, 0.1f, 1.0f}, {0.95f, 0.2f, 0.15f, 1.0f}};

// A side with nothing in range leaves the choice to the other; with both empty the beep stops.
std::optional<float> nearer(std::optional<float> a, std::optional<float> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}
}  // namespace

void ParkingSensors::registerType() {
  Reg("ParkingSensors",
      {Reg::field("gpm", &ParkingSensors::gpm), Reg::field("display", &ParkingSensors::display),
       Reg::field("frontBars", &ParkingSensors::frontBars), Reg::field("rearBars", &ParkingSensors::rearBars),
       Reg::field("beepSound", &ParkingSensors::beepSound), Reg::field("rangeMetres", &ParkingSensors::rangeMetres)});
}

ParkingSensors::ParkingSensors() : switch_(PlayerSettings::parkingSensors()) {}

void ParkingSensors::update() {
  auto* body = gpm && gpm->player ? gpm->player->getComponent<engine::BoxCollider>() : nullptr;
  const bool showing = body && switch_.showing(*gpm, world());
  if (!showing) {
    reading_ = {};
    // Otherwise a still car shown again could keep the empty reading until the refresh interval
    // ran out.
    refresh_.forget();
  } else if (refresh_.due(body->transform().position(), body->transform().rotation(), world().time().deltaSeconds)) {
    reading_ = ObstacleDistances::measure(*body, rangeMetres);
  }
  setActiveIfPresent(display, showing);
  light(frontBars, SensorWarning::band(reading_.front));
  light(rearBars, SensorWarning::band(reading_.rear));
  beep(SensorWarning::beepInterval(nearer(reading_.front, reading_.rear)));
}

void ParkingSensors::light(const std::vector<engine::SceneObject*>& bars, SensorWarning::Band band) {
  for (std::size_t i = 0; i < bars.size(); ++i) {
    auto* image = bars[i] ? bars[i]->getComponent<engine::Image>() : nullptr;
    // Band 2 colours bars 0 and 1 yellow and leaves bar 2 dark; a missing bar still uses up its
    // index.
    if (image) image->colour = static_cast<int>(i) < band ? kBandColours[band] : kDarkBar;
  }
}

// Scaled time: a pause, which stops the clock, also holds the beep.
void ParkingSensors::beep(std::optional<float> intervalSeconds) {
  if (!intervalSeconds) {
    sinceBeepSeconds_.reset();
    return;
  }
  if (sinceBeepSeconds_) *sinceBeepSeconds_ += world().time().deltaSeconds;
  // The wait is checked against the current interval, so closing in shortens a gap already
  // running. At 0.5 s, 0.53 s elapsed beeps and carries 0.03 s over.
  if (sinceBeepSeconds_ && *sinceBeepSeconds_ < *intervalSeconds) return;
  if (beepSound) beepSound->play();
  // The overshoot carries into the next gap, so that frames of any length
  // keep the rhythm (and beeps of the continuous tone meet).
  sinceBeepSeconds_ = sinceBeepSeconds_ ? std::fmod(*sinceBeepSeconds_ - *intervalSeconds, *intervalSeconds) : 0.0f;
}
