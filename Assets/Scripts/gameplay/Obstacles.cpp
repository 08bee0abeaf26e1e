/*
 * Sorts a trigger entry by this object's own tag into a failing touch or a parking. Both freeze
 * the vehicle at once and leave the end of the run to a delayed call, LevelFail or Complete, which
 * goes through gpm to the gameplay controller. A touch also starts the blink, in which
 * changeMaterial and changeMaterial2 keep scheduling each other. Plain collisions are only logged.
 */
#include "Assets/Scripts/gameplay/Obstacles.h"

#include <string>

#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/gameplay/SetActiveIfPresent.h"
#include "Assets/Scripts/gameplay/TouchReason.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/bodies/Collider.h"
#include "platform/bodies/Collision.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/effects/CameraJolt.h"
#include "platform/log/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

namespace {
using Reg = engine::Registration<Obstacles>;
}  // namespace

void Obstacles::registerType() {
  Reg("Obstacles",
                       {Reg::field("gpm", &Obstacles::gpm),
                        Reg::field("materialToRender", &Obstacles::materialToRender),
                        Reg::field("isAnimator", &Obstacles::isAnimator),
                        Reg::field("kind", &Obstacles::kind)},
                       {Reg::method("changeMaterial", &Obstacles::changeMaterial),
                        Reg::method("changeMaterial2", &Obstacles::changeMaterial2),
                        Reg::method("LevelFail", &Obstacles::LevelFail),
                        Reg::method("Complete", &Obstacles::Complete)});
}


// Keeps the material the renderer starts with, because changeMaterial replaces it and
// changeMaterial2 has to put it back.
void Obstacles::start() {
  if (auto* renderer = object().getComponent<engine::MeshRenderer>()) objectMaterial = renderer->material();
}

void Obstacles::onTriggerEnter(engine::Collider& other) {
  engine::Log::shared().info(object().name() + " entered by " + other.object().name());
  // Two tags must fit: the entering object has to be the player, and this object's tag then picks
  // the end. With neither tag of its own the entry is only logged.
  if (!other.object().compareTag("Player")) return;
  if (object().compareTag("obstacle"))
    touchedByPlayer(other);
  else if (object().compareTag("End"))
    parkedByPlayer(other);
}

void Obstacles::onCollisionEnter(const engine::Collision& collision) {
  engine::Log::shared().info(object().name() + " hit by " + collision.object().name());
}

void Obstacles::touchedByPlayer(engine::Collider& other) {
  engine::Log::shared().info(std::string("player triggered ") + (isAnimator ? "True" : "False"));
  freeze(other);
  changeMaterial();
  if (gpm && gpm->crashSound) gpm->crashSound->play();
  joltCamera();
  if (isAnimator) stopAnimation();
  // The names passed to invoke match those registerType gives the methods, so a rename has to
  // change both.
  invoke("LevelFail", kFailDelaySeconds);
}

void Obstacles::parkedByPlayer(engine::Collider& other) {
  engine::Log::shared().info("player triggered");
  freeze(other);
  if (gpm) {
    gpm->parked(object());
    setActiveIfPresent(gpm->finalCam, true);
    // Complete shows the screen layer again before it reports the level complete.
    setActiveIfPresent(gpm->mainCanvas, false);
  }
  invoke("Complete", kCompleteDelaySeconds);
}

// Physics no longer moves a kinematic body, so the vehicle stops where it is.
void Obstacles::freeze(engine::Collider& vehicle) {
  if (auto* body = vehicle.object().getComponentInParent<engine::Rigidbody>()) {
    body->setKinematic(true);
    return;
  }
  engine::Log::shared().error("Obstacles: '" + vehicle.object().path() + "' has no rigid body to stop");
}

void Obstacles::joltCamera() {
  if (!gpm || !gpm->mainCam) return;
  if (auto* jolt = gpm->mainCam->getComponent<engine::CameraJolt>()) jolt->jolt();
}

void Obstacles::stopAnimation() {
  engine::Log::shared().info("stop");
  if (auto* animator = object().getComponentInParent<engine::Animator>()) {
    animator->speed = 0.0f;
    return;
  }
  engine::Log::shared().error("Obstacles: '" + object().path() + "' is marked as animated but has no animator");
}

void Obstacles::setOwnMaterial(engine::Material* material) {
  if (auto* renderer = object().getComponent<engine::MeshRenderer>()) renderer->setMaterial(material);
}

void Obstacles::changeMaterial() {
  setOwnMaterial(materialToRender);
  invoke("changeMaterial2", kBlinkHalfSeconds);
}

void Obstacles::changeMaterial2() {
  setOwnMaterial(objectMaterial);
  invoke("changeMaterial", kBlinkHalfSeconds);
}

// The reason has to be written before GameOver, because the end that takes effect raises adCheck
// and the test would then fail.
void Obstacles::LevelFail() {
  if (!gpm) return;
  setActiveIfPresent(gpm->mainCanvas, true);
  // Only the end that takes effect says why: an earlier end keeps its own line.
  if (!gpm->adCheck && gpm->failReasonText) gpm->failReasonText->text = TouchReason::of(kind);
  gpm->GameOver();
}

void Obstacles::Complete() {
  if (!gpm) return;
  setActiveIfPresent(gpm->mainCanvas, true);
  gpm->LevelComplete();
}
