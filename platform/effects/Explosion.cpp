/*
 * Plays a blast once: onEnable starts it, update advances the clock by scaled time, and
 * showFireball sizes the ball until it is over and hidden.
 */
#include "platform/effects/Explosion.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace engine {

namespace {
using Reg = Registration<Explosion>;
}  // namespace

void Explosion::registerType() {
  Reg("Explosion", {Reg::field("fireball", &Explosion::fireball),
                                     Reg::field("sound", &Explosion::sound),
                                     Reg::field("radiusMetres", &Explosion::radiusMetres),
                                     Reg::field("growSeconds", &Explosion::growSeconds),
                                     Reg::field("fadeSeconds", &Explosion::fadeSeconds)});
}

void Explosion::awake() {
  if (!sound) sound = object().getComponent<AudioSource>();
  if (!fireball) {
    // Looks at direct children only; if several carry the name, the last one is taken.
    for (Transform* child : transform().children()) {
      if (child->object().name() == "Fireball") fireball = &child->object();
    }
  }
}

void Explosion::onEnable() {
  // An object switched off in mid-blast resumes where it stopped, since the clock and burning_ are
  // kept.
  if (goneOff_) return;
  goneOff_ = true;
  burning_ = true;
  secondsSinceBlast_ = 0.0f;
  if (sound) sound->play();
  showFireball(0.0f);
}

void Explosion::update() {
  if (!burning_) return;
  secondsSinceBlast_ += world().time().deltaSeconds;
  showFireball(secondsSinceBlast_);
}

float Explosion::fireballRadiusAt(float seconds) const {
  if (seconds < growSeconds) return radiusMetres * std::max(seconds, 0.0f) / growSeconds;
  if (fadeSeconds <= 0.0f) return 0.0f;
  return radiusMetres * std::max(0.0f, 1.0f - (seconds - growSeconds) / fadeSeconds);
}

void Explosion::showFireball(float seconds) {
  if (!fireball) return;
  const float radius = fireballRadiusAt(seconds);
  // A zero scale would leave a degenerate transform for the renderer.
  const float shown = std::max(radius, 0.01f);
  // The scale is the diameter: radius 3.5 gives 7.
  fireball->transform().setLocalScale(Vec3(2.0f * shown));
  const bool over = seconds >= growSeconds + fadeSeconds;
  fireball->setActive(!over);
  if (over) burning_ = false;
}

}  // namespace engine
