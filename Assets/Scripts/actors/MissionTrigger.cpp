/*
 * Filters trigger entries down to the player's, prepares the cut-scene if one is wanted, and then
 * runs the methods bound in the scene.
 */
#include "Assets/Scripts/actors/MissionTrigger.h"

#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/gameplay/SetActiveIfPresent.h"
#include "platform/bodies/Collider.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/log/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace {
using Reg = engine::Registration<MissionTrigger>;
}  // namespace

void MissionTrigger::registerType() {
  Reg("MissionTrigger",
                       {Reg::field("gpm", &MissionTrigger::gpm), Reg::field("onPlayerEnter", &MissionTrigger::onPlayerEnter),
                        Reg::field("freezePlayer", &MissionTrigger::freezePlayer),
                        Reg::field("hideGameView", &MissionTrigger::hideGameView), Reg::field("once", &MissionTrigger::once),
                        Reg::field("fired", &MissionTrigger::fired)});
}

void MissionTrigger::onTriggerEnter(engine::Collider& other) {
  // With `once` false, `fired` is still set but no longer blocks a later entry.
  if (!other.object().compareTag("Player") || (once && fired)) return;
  fired = true;
  engine::Log::shared().info(object().name() + " started by " + other.object().name());
  if (freezePlayer) {
    // The collider may sit on a child part of the vehicle, so the body is looked up through its
    // parents.
    if (auto* body = other.object().getComponentInParent<engine::Rigidbody>()) body->setKinematic(true);
  }
  if (hideGameView && gpm) {
    setActiveIfPresent(gpm->mainCam, false);
    setActiveIfPresent(gpm->mainCanvas, false);
  }
  // Runs last, so the bound methods start with the vehicle held and the view hidden.
  runBindings(world(), onPlayerEnter);
}
