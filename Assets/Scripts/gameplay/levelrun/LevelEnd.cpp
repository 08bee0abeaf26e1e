/*
 * Ends a run once and carries out what follows from a completion or a failure. Both paths pass
 * through end, whose adCheck flag lets only the first one continue. A completion then judges the
 * run, feeds the stars and the ghost, and advances the progress, in that order, before the ads and
 * the report.
 */
#include "Assets/Scripts/gameplay/levelrun/LevelEnd.h"

#include <utility>

#include "Assets/Scripts/ads/Analytics.h"
#include "Assets/Scripts/ads/MavroAdHandler.h"
#include "Assets/Scripts/gameplay/levelrun/LevelProgress.h"
#include "Assets/Scripts/gameplay/levelrun/RatePrompt.h"
#include "Assets/Scripts/ghost/GhostCar.h"
#include "Assets/Scripts/scoring/LevelStars.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/vehicle/VehicleController.h"

// Parts holds references to the hub's fields, so a panel assigned there later is still seen here.
// The hub, progress and ratePrompt must outlive this object.
LevelEnd::LevelEnd(const LevelRunScene& scene, const Parts& parts, bool& adCheck, LevelProgress& progress,
                   RatePrompt& ratePrompt, std::function<ParkResult()> judgeRun)
    : scene_(scene),
      parts_(parts),
      adCheck_(adCheck),
      progress_(progress),
      ratePrompt_(ratePrompt),
      judgeRun_(std::move(judgeRun)) {}

bool LevelEnd::end(engine::SceneObject* panel) {
  if (adCheck_) return false;
  adCheck_ = true;
  // This call is a toggle, so a second pass would switch the engine again; the adCheck test above
  // prevents that.
  if (engine::VehicleController* controller = scene_.vehicle()) controller->toggleEngine();
  scene_.setListener(false);
  if (panel) panel->setActive(true);
  return true;
}

void LevelEnd::complete() {
  if (!end(parts_.levelCompletePanel)) return;
  engine::World& world = scene_.world();
  GameConstants& state = GameConstants::of(world);
  state.isLevelComplete = true;
  const ParkResult run = judgeRun_();
  // The stars need the number of the level just played, so this has to come before
  // progress_.advance().
  if (LevelStars* stars = parts_.levelStars) stars->award(state.activeLevel, run);
  if (GhostCar* ghost = parts_.ghost) ghost->runCompleted(StarRule().score(run).stars, run.timeLeftSeconds);
  progress_.advance();
  ratePrompt_.toggle(true);
  engine::Log::shared().info("Level Complete");
  MavroAdHandler::showSuccessInterstitial(world);
  MavroAdHandler::showMREC(world);
  // The progress has already moved on to the next level.
  Analytics::LogLevelComplete(world, state.activeLevel - 1);
}

// Nothing here advances the progress, so activeLevel is still the failed level and is reported
// without the subtraction complete needs.
void LevelEnd::fail() {
  if (!end(parts_.levelFailPanel)) return;
  engine::World& world = scene_.world();
  MavroAdHandler::showFailureInterstitial(world);
  MavroAdHandler::showMREC(world);
  Analytics::LogLevelFail(world, GameConstants::of(world).activeLevel);
  engine::Log::shared().info("Game Over");
}

// The panel being left is hidden before the other is shown, and either may be absent.
void LevelEnd::toggleConfirmPanel(bool val) {
  engine::SceneObject* failPanel = parts_.levelFailPanel;
  engine::SceneObject* confirmPanel = parts_.confirmPanel;
  if (val) {
    if (failPanel) failPanel->setActive(false);
    if (confirmPanel) confirmPanel->setActive(true);
  } else {
    if (confirmPanel) confirmPanel->setActive(false);
    if (failPanel) failPanel->setActive(true);
  }
}

void LevelEnd::toggleCompletePanel(bool val) {
  if (!val) scene_.world().setTimeScale(1.0f);
  if (engine::SceneObject* panel = parts_.levelCompletePanel) panel->setActive(val);
}
