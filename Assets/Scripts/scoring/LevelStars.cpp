/*
 * Scores a finished run once, then plays the result out over time. award() stores the score and
 * schedules revealStar(), which fills one more star per call and schedules itself again until the
 * number shown reaches the score.
 */
#include "Assets/Scripts/scoring/LevelStars.h"

#include <string>

#include "Assets/Scripts/scoring/StarRecord.h"
#include "Assets/Scripts/scoring/StarRow.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/store/WorldStore.h"
#include "platform/ui/Text.h"

namespace {
using Reg = engine::Registration<LevelStars>;
// Three stars sound at pitches 1.0, 1.12 and 1.24.
constexpr float kPitchStep = 0.12f;
}  // namespace

void LevelStars::registerType() {
  Reg("LevelStars",
      {Reg::field("row", &LevelStars::row), Reg::field("reasonText", &LevelStars::reasonText),
       Reg::field("starSound", &LevelStars::starSound), Reg::field("firstStarSeconds", &LevelStars::firstStarSeconds),
       Reg::field("nextStarSeconds", &LevelStars::nextStarSeconds)},
      {Reg::method("revealStar", &LevelStars::revealStar)});
}

void LevelStars::award(int level, const ParkResult& run) {
  score_ = StarRule().score(run);
  // The best is kept before the reveal begins, so leaving the panel halfway through does not lose
  // it.
  StarRecord::keep(engine::WorldStore::of(world()), level, score_.stars);
  engine::Log::shared().info("Stars: " + std::to_string(score_.stars) + " (" + score_.why + ")");
  if (reasonText) reasonText->text = score_.why;
  shown_ = 0;
  if (row) row->show(0);
  invoke("revealStar", firstStarSeconds);
}

void LevelStars::revealStar() {
  // The method is registered by name, so a call after the last star must change nothing.
  if (shown_ >= score_.stars) return;
  ++shown_;
  if (row) row->show(shown_);
  if (starSound) {
    // Each star a step higher than the one before.
    starSound->setPitch(1.0f + kPitchStep * static_cast<float>(shown_ - 1));
    starSound->play();
  }
  if (shown_ < score_.stars) invoke("revealStar", nextStarSeconds);
}
