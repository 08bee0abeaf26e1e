/*
 * Lays a pulsing disc under the next place to reach when that place is not a parking spot. Each
 * late update asks LevelGoals for the current place, finds the floor of its box collider, sizes
 * the disc from the box and moves it there. Goals are gathered once, as soon as a level is active,
 * and then reused.
 */
#include "Assets/Scripts/hud/GoalMarker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "platform/bodies/Collider.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {
using Reg = engine::Registration<GoalMarker>;
// Above the ground it lies on, so it draws over the asphalt.
constexpr float kLiftMetres = 0.02f;
}  // namespace

void GoalMarker::registerType() {
  Reg("GoalMarker", {Reg::field("gpm", &GoalMarker::gpm), Reg::field("disc", &GoalMarker::disc),
                     Reg::field("leastDiameterMetres", &GoalMarker::leastDiameterMetres),
                     Reg::field("widerThanPlaceMetres", &GoalMarker::widerThanPlaceMetres),
                     Reg::field("breathShare", &GoalMarker::breathShare),
                     Reg::field("breathsPerSecond", &GoalMarker::breathsPerSecond),
                     Reg::field("thicknessMetres", &GoalMarker::thicknessMetres)});
}

void GoalMarker::lateUpdate() {
  if (!gpm || !disc) return;
  if (!goals_) goals_ = LevelGoals::ofPlayedLevel(gpm->lm);
  if (!goals_ || gpm->adCheck || !gpm->player) return show(false);
  const std::optional<LevelGoals::Place> place = goals_->currentPlace(world(), gpm->player->transform().position());
  if (!place || place->kind == LevelGoals::Kind::ParkingSpot) return show(false);
  show(true);

  // Without a box collider the place's own position is used, and with the default sizes the disc
  // is then 2.4 metres across before breathing.
  engine::Vec3 ground = place->position;
  float across = 0.0f;
  const engine::SceneObject& goal = place->component->object();
  if (const auto* box = goal.getComponent<engine::BoxCollider>()) {
    const engine::Transform& t = goal.transform();
    // The centre of the box's bottom face, worked out in local space so that the object's
    // transform carries it into the world.
    ground = t.transformPoint(box->center - engine::Vec3(0.0f, box->size.y * 0.5f, 0.0f));
    const engine::Vec3 scale = t.lossyScale();
    across = std::max(box->size.x * std::abs(scale.x), box->size.z * std::abs(scale.z));
  }
  const auto breath = static_cast<float>(
      std::sin(2.0 * std::numbers::pi * breathsPerSecond * world().time().scaledSeconds));
  // A box 3 metres across gives 3.8 with the defaults, breathing between about 3.5 and 4.1.
  const float diameter = std::max(across + widerThanPlaceMetres, leastDiameterMetres) * (1.0f + breathShare * breath);
  disc->transform().setPosition(ground + engine::Vec3(0.0f, kLiftMetres, 0.0f));
  disc->transform().setLocalScale({diameter, thicknessMetres, diameter});
}

void GoalMarker::show(bool visible) {
  if (disc->activeSelf() != visible) disc->setActive(visible);
}
