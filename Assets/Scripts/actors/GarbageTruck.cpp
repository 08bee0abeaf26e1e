/*
 * Runs the bin-emptying sequence and the civilian's walk back as chains of delayed calls: each
 * step does its part, then schedules the next by its registered name. The bin chain ends in
 * returnToGame, which gives control back to the player and then decides from the shared
 * GameConstants whether the level is finished. Level results and the countdown go through `gpm`;
 * without it those steps do nothing, while the chain itself still runs.
 */
#include "Assets/Scripts/actors/GarbageTruck.h"

#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/gameplay/SetActiveIfPresent.h"
#include "Assets/Scripts/actors/MyWayPoint.h"
#include "Assets/Scripts/gameplay/Timer.h"
#include "platform/animation/Animator.h"
#include "platform/bodies/Collision.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/log/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace {
using Reg = engine::Registration<GarbageTruck>;

// Does nothing when the object is null or has no animator, so callers pass optional scene
// references unchecked.
void setBoolOf(engine::SceneObject* object, const char* name, bool value) {
  if (auto* animator = object ? object->getComponent<engine::Animator>() : nullptr) animator->setBool(name, value);
}
}  // namespace

void GarbageTruck::registerType() {
  // The method names are used by the invoke calls below as well as by scene bindings, so renaming
  // one means changing its string in both places.
  Reg(
    "GarbageTruck",
    {Reg::field("gpm", &GarbageTruck::gpm), Reg::field("civilian", &GarbageTruck::civilian),
     Reg::field("trashCan", &GarbageTruck::trashCan), Reg::field("hooks", &GarbageTruck::hooks),
     Reg::field("truckBody", &GarbageTruck::truckBody), Reg::field("garbage", &GarbageTruck::garbage),
     Reg::field("nextDestination", &GarbageTruck::nextDestination)},
    {Reg::method("pickUpGarbage", &GarbageTruck::pickUpGarbage), Reg::method("dropGarbage", &GarbageTruck::dropGarbage),
     Reg::method("startFade", &GarbageTruck::startFade), Reg::method("returnToGame", &GarbageTruck::returnToGame),
     Reg::method("CivilianReturn", &GarbageTruck::CivilianReturn),
     Reg::method("CivilianReturn2", &GarbageTruck::CivilianReturn2),
     Reg::method("CivilianReturn3", &GarbageTruck::CivilianReturn3), Reg::method("Complete", &GarbageTruck::Complete),
     Reg::method("Fail", &GarbageTruck::Fail)});
}

void GarbageTruck::pickUpGarbage() {
  if (trashCan && hooks) trashCan->transform().setParent(&hooks->transform(), true);
  setTruckBool("isPick");
  // The delays add up: dropGarbage runs at 7 s, startFade at 14 s, returnToGame at 15.3 s and,
  // where the level ends, Complete at 16.8 s.
  invoke("dropGarbage", kPickSeconds);
}

void GarbageTruck::dropGarbage() {
  setTruckBool("isDrop");
  invoke("startFade", kDropSeconds);
}

void GarbageTruck::startFade() { invoke("returnToGame", kFadeSeconds); }

void GarbageTruck::returnToGame() {
  if (trashCan) {
    // Takes the bin off the hooks before hiding it, so that it no longer depends on the arm.
    trashCan->transform().setParent(&transform(), true);
    trashCan->setActive(false);
  }
  setActiveIfPresent(garbage, false);
  handBackVehicle();
  finishObjective();
}

// Undoes what a mission trigger does for a cut-scene: the camera and canvas come back and the
// vehicle obeys physics again.
void GarbageTruck::handBackVehicle() {
  if (!gpm) return;
  setActiveIfPresent(gpm->mainCam, true);
  setActiveIfPresent(gpm->mainCanvas, true);
  if (auto* body = gpm->player ? gpm->player->getComponent<engine::Rigidbody>() : nullptr) body->setKinematic(false);
}

// Level 1 is a single pick-up; levels 2 and 3 only hand the vehicle back;
// from level 4 on a mission has two objectives.
void GarbageTruck::finishObjective() {
  if (GameConstants::of(world()).activeLevel == 1) {
    invoke("Complete", kCompleteDelaySeconds);
  } else if (GameConstants::of(world()).activeLevel >= 4) {
    // The flag is shared through GameConstants, so the two pick-ups may belong to different
    // trucks: the first finds it false, opens the next destination and sets it, and the second
    // finds it true and completes.
    if (GameConstants::of(world()).firstObjectiveCleared) {
      invoke("Complete", kCompleteDelaySeconds);
    } else {
      setActiveIfPresent(nextDestination, true);
      GameConstants::of(world()).firstObjectiveCleared = true;
    }
  }
}

void GarbageTruck::CivilianReturn() {
  setBoolOf(civilian, "isIdle", true);
  setBoolOf(civilian, "isWalking", true);
  // Reverse is set half a second before `go`, so the direction is already chosen when the walk
  // starts.
  if (MyWayPoint* mover = civilianMover()) mover->reverse = true;
  invoke("CivilianReturn2", kCivilianSetOffSeconds);
}

void GarbageTruck::CivilianReturn2() {
  if (MyWayPoint* mover = civilianMover()) mover->go = true;
  invoke("CivilianReturn3", kCivilianWalkSeconds);
}

// A reverse walk wraps round its path without end, so hiding the figure 5 s after CivilianReturn
// is what finishes it.
void GarbageTruck::CivilianReturn3() { setActiveIfPresent(civilian, false); }

void GarbageTruck::Complete() {
  if (gpm) gpm->LevelComplete();
}

void GarbageTruck::Fail() {
  if (gpm) gpm->GameOver();
}

void GarbageTruck::onCollisionEnter(const engine::Collision& collision) {
  engine::Log::shared().info("test");
  // The tag is tested first, then both pointers, so a scene without a countdown takes no penalty.
  // With 60 s left, two separate hits leave 54 s.
  if (collision.object().compareTag("Enemy") && gpm && gpm->time) gpm->time->timeLeft -= kTrafficPenaltySeconds;
}

void GarbageTruck::setTruckBool(const char* name) { setBoolOf(&object(), name, true); }

MyWayPoint* GarbageTruck::civilianMover() const { return civilian ? civilian->getComponent<MyWayPoint>() : nullptr; }
