#include "platform/animation/TwoBoneIk.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace engine {

namespace {
constexpr float kEpsilon = 1e-4f;

float angleBetween(const Vec3& a, const Vec3& b) {
  return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

// The axis the chain bends about. A straight chain bends about the root
// bone's own right axis (so an arm's elbow folds forwards, as elbows do),
// or failing that any axis square to it.
Vec3 bendAxis(const Vec3& toEnd, const Vec3& toMiddle, const Vec3& rootRight) {
  Vec3 axis = glm::cross(toEnd, toMiddle);
  if (glm::dot(axis, axis) >= kEpsilon * kEpsilon) return glm::normalize(axis);
  const Vec3 along = glm::normalize(toEnd);
  axis = rootRight - along * glm::dot(rootRight, along);
  if (glm::dot(axis, axis) < kEpsilon * kEpsilon) axis = glm::cross(along, kWorldUp);
  if (glm::dot(axis, axis) < kEpsilon * kEpsilon) axis = glm::cross(along, kWorldRight);
  return glm::normalize(axis);
}

// Rotates `joint` by `radians` about a world axis, in its local frame.
void turn(Transform& joint, float radians, const Vec3& worldAxis) {
  if (std::abs(radians) < 1e-6f) return;
  const Vec3 localAxis = glm::inverse(joint.rotation()) * worldAxis;
  joint.setLocalRotation(joint.localRotation() * glm::angleAxis(radians, localAxis));
}
}  // namespace

void solveTwoBoneIk(Transform& root, Transform& middle, const Transform& end, const Vec3& goal) {
  const Vec3 a = root.position();
  const Vec3 b = middle.position();
  const Vec3 c = end.position();
  const float upper = glm::distance(a, b);
  const float lower = glm::distance(b, c);
  if (upper < kEpsilon || lower < kEpsilon || glm::distance(a, goal) < kEpsilon) return;
  const float reach = std::clamp(glm::distance(a, goal), std::abs(upper - lower) + kEpsilon, upper + lower - kEpsilon);

  // Law of cosines: the angles at the root and the middle joint that put
  // the end `reach` away from the root.
  const float rootAngleNow = angleBetween(c - a, b - a);
  const float middleAngleNow = angleBetween(a - b, c - b);
  const float rootAngleWanted =
      std::acos(std::clamp((lower * lower - upper * upper - reach * reach) / (-2.0f * upper * reach), -1.0f, 1.0f));
  const float middleAngleWanted =
      std::acos(std::clamp((reach * reach - upper * upper - lower * lower) / (-2.0f * upper * lower), -1.0f, 1.0f));

  const Vec3 axis = bendAxis(c - a, b - a, root.right());
  turn(root, rootAngleWanted - rootAngleNow, axis);
  turn(middle, middleAngleWanted - middleAngleNow, axis);

  // Then swing the whole chain from where the end is now onto the goal.
  const Vec3 endNow = end.position() - root.position();
  const Vec3 toGoal = goal - root.position();
  const Vec3 swingAxis = glm::cross(endNow, toGoal);
  if (glm::dot(swingAxis, swingAxis) > kEpsilon * kEpsilon * kEpsilon)
    turn(root, angleBetween(endNow, toGoal), glm::normalize(swingAxis));
}

}  // namespace engine
