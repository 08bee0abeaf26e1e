/*
 * Turns contacts with a tagged zone into level events, and runs the timed steps that close a
 * mission's cut-scene. Both halves lean on the GamePlayManager in `gpm`, which supplies the
 * canvas, cameras and dialog and takes the final LevelComplete or GameOver. Delayed steps are
 * scheduled with invoke under a method's name, so one leads to the next: startStretcherScene to
 * startFade to returnToGame. Without a `gpm` the zone still switches its own objects, but it
 * reports no end of the level.
 */
#include "Assets/Scripts/gameplay/DestinationPoint.h"

#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/gameplay/SetActiveIfPresent.h"
#include "Assets/Scripts/gameplay/DialogScript.h"
#include "platform/bodies/Collider.h"
#include "platform/bodies/Collision.h"
#include "platform/log/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace {
using Reg = engine::Registration<DestinationPoint>;
using DP = DestinationPoint;
}  // namespace

// The names passed to invoke in this class are all in the method list, so renaming a method means
// changing both strings.
void DestinationPoint::registerType() {
  Reg("DestinationPoint",
                       {Reg::field("gpm", &DP::gpm),
                        Reg::field("nextDestination", &DP::nextDestination),
                        Reg::field("objHide", &DP::objHide),
                        Reg::field("explosion", &DP::explosion),
                        Reg::field("updateCheck", &DP::updateCheck),
                        Reg::field("oneTimeCheck", &DP::oneTimeCheck)},
                       {Reg::method("startGutterScene", &DP::startGutterScene),
                        Reg::method("startGateScene", &DP::startGateScene),
                        Reg::method("startStretcherScene", &DP::startStretcherScene),
                        Reg::method("startFade", &DP::startFade),
                        Reg::method("returnToGame", &DP::returnToGame),
                        Reg::method("Complete", &DP::Complete),
                        Reg::method("Complete2", &DP::Complete2),
                        Reg::method("Fail", &DP::Fail),
                        Reg::method("test", &DP::test)});
}

void DestinationPoint::onTriggerEnter(engine::Collider& other) {
  const engine::SceneObject& body = other.object();
  engine::Log::shared().info("DestinationPoint: entered by '" + body.tag() + "', zone '" + object().tag() + "'");
  // Both tags must match: an enemy crossing a "Start" zone, or the player crossing an "End" zone,
  // is only logged.
  if (object().compareTag("End") && body.compareTag("Enemy")) {
    invoke("Fail", kEnemyFailDelaySeconds);
  } else if (object().compareTag("Start") && body.compareTag("Player")) {
    setActiveIfPresent(nextDestination, true);
    object().setActive(false);
  } else if (object().compareTag("bomb") && body.compareTag("Player")) {
    explode();
  }
}

void DestinationPoint::onCollisionEnter(const engine::Collision& collision) {
  engine::Log::shared().info("DestinationPoint: hit by " + collision.object().name());
}

// The effect leaves the zone, keeping its place in the world, so it stays
// whatever happens to the zone afterwards.
void DestinationPoint::explode() {
  if (!explosion) return;
  explosion->transform().setParent(nullptr, true);
  explosion->setActive(true);
}

void DestinationPoint::startGutterScene() {
  if (gpm) {
    setActiveIfPresent(gpm->mainCanvas, false);
    setActiveIfPresent(gpm->mainCam, false);
  }
  invoke("Complete", kSceneCompleteDelaySeconds);
}

void DestinationPoint::startGateScene() { startGutterScene(); }

// Unlike the gutter scene, this leaves mainCam on and does not end the level: play resumes 5.5 + 1
// = 6.5 s later in returnToGame.
void DestinationPoint::startStretcherScene() {
  if (gpm) setActiveIfPresent(gpm->mainCanvas, false);
  invoke("startFade", kStretcherFadeDelaySeconds);
}

void DestinationPoint::startFade() { invoke("returnToGame", kFadeSeconds); }

void DestinationPoint::returnToGame() {
  engine::Log::shared().info("returnToGame");
  // Needed for a scene without a dialog; with one, scaleUp hides the canvas again until its
  // message has gone.
  if (gpm) setActiveIfPresent(gpm->mainCanvas, true);
  setActiveIfPresent(nextDestination, true);
  if (gpm && gpm->dialogScript) gpm->dialogScript->scaleUp(kHospitalMessage);
}

void DestinationPoint::Complete() {
  engine::Log::shared().info("DP Complete");
  // Without a `gpm` the flag stays false, so a later call can still end the level.
  if (oneTimeCheck || !gpm) return;
  setActiveIfPresent(gpm->mainCanvas, true);
  gpm->LevelComplete();
  oneTimeCheck = true;
}

void DestinationPoint::Complete2() {
  if (gpm) {
    setActiveIfPresent(gpm->player, true);
    setActiveIfPresent(gpm->mainCanvas, true);
    setActiveIfPresent(gpm->mainCam, true);
  }
  // Schedules itself again, so once called it switches these three objects back on every 9 s.
  invoke("Complete2", kKeepOnPeriodSeconds);
}

void DestinationPoint::Fail() {
  if (gpm) gpm->GameOver();
}

void DestinationPoint::test() { GameConstants::of(world()).isHeliInAir = true; }
