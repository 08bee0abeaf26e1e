/*
 * Compares a car with a bay on the ground plane: both forward vectors lose their height and are
 * scaled to length one, so their dot product is the cosine of the angle between them.
 */
#include "Assets/Scripts/scoring/BayFit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace {

// A direction laid flat on the ground; a zero vector stays zero.
engine::Vec2 flat(const engine::Vec3& v) {
  const engine::Vec2 f{v.x, v.z};
  const float length = glm::length(f);
  return length > 1e-6f ? f / length : engine::Vec2(0.0f);
}

}  // namespace

BayFit BayFit::measure(const engine::Transform& car, const engine::Transform& bay) {
  const engine::Vec2 axis = flat(bay.forward());
  const engine::Vec2 heading = flat(car.forward());
  // The absolute value folds nose-out onto nose-in, and the clamp keeps rounding from handing acos
  // a value above 1, which would give NaN.
  const float along = std::clamp(std::abs(glm::dot(axis, heading)), 0.0f, 1.0f);
  const engine::Vec3 fromCentre = car.position() - bay.position();
  // The axis turned a quarter turn: (0, 1) becomes (1, 0), so distance along the bay drops out.
  const engine::Vec2 side{axis.y, -axis.x};
  BayFit fit;
  fit.angleDegrees = glm::degrees(std::acos(along));
  fit.offsetMetres = std::abs(glm::dot(engine::Vec2(fromCentre.x, fromCentre.z), side));
  return fit;
}
