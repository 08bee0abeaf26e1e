/*
 * Stores position, rotation and scale relative to the parent and derives the world values from
 * them through the parent chain. World setters convert their argument into the parent's space and
 * store the local result. A change runs moved(), which only marks the cached world matrix and
 * rotation stale; localToWorldMatrix() and rotation() remake them on the next read, refreshing
 * stale ancestors on the way. New code that writes a local field or the parent link must also call
 * moved(), or readers get the old placement.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <string_view>

#include "platform/core/SceneObject.h"
#include "platform/math/EulerAngles.h"

namespace engine {

Mat4 Transform::localMatrix() const {
  // Translation * rotation * scale, made directly: the same numbers as the
  // product of the three matrices, without two 4x4 products per object (every
  // frame walks thousands of transforms).
  Mat4 local = glm::mat4_cast(localRotation_);
  // Columns 0 to 2 are the rotated axes, so scaling whole columns applies the scale before the
  // rotation.
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = Vec4(localPosition_, 1.0f);
  return local;
}

Mat4 Transform::localToWorldMatrix() const {
  if (worldStale_) {
    worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
    worldStale_ = false;
  }
  return worldMatrix_;
}

void Transform::moved() {
  // Both flags must be stale to stop here: reading only the matrix or only the rotation refreshes
  // one of them, and the next change has to reach the subtree again. Several moves with no read
  // between them therefore raise moveCount_ at most once.
  if (worldStale_ && rotationStale_) return;
  worldStale_ = true;
  rotationStale_ = true;
  ++moveCount_;
  for (Transform* child : children_) child->moved();
}

Vec3 Transform::position() const {
  return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  if (rotationStale_) {
    // Built from the parents' rotations and not from the world matrix, which also carries scale.
    // Normalizing keeps rounding error from growing down a long chain.
    worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
    rotationStale_ = false;
  }
  return worldRotation_;
}

void Transform::setPosition(const Vec3& worldPosition) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::setRotation(const Quat& worldRotation) {
  // Solves parent * local = world for local, so the parent's inverse goes on the left.
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation);
}

Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::eulerAngles() const { return EulerAngles::fromRotation(rotation()); }

Vec3 Transform::localEulerAngles() const { return EulerAngles::fromRotation(localRotation_); }

void Transform::setEulerAngles(const Vec3& degrees) { setRotation(EulerAngles::toRotation(degrees)); }

void Transform::setLocalEulerAngles(const Vec3& degrees) {
  localRotation_ = EulerAngles::toRotation(degrees);
  moved();
}

Vec3 Transform::forward() const { return rotation() * kWorldForward; }
Vec3 Transform::right() const { return rotation() * kWorldRight; }
Vec3 Transform::up() const { return rotation() * kWorldUp; }

Vec3 Transform::transformPoint(const Vec3& localPoint) const {
  return Vec3(localToWorldMatrix() * Vec4(localPoint, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& worldPoint) const {
  // Needs an invertible matrix: no scale on the chain may be zero on an axis.
  return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(worldPoint, 1.0f));
}

Vec3 Transform::transformDirection(const Vec3& localDirection) const {
  return rotation() * localDirection;
}

void Transform::translate(const Vec3& offset, Space space) {
  // A Self offset is turned but not scaled: length 1 moves the object 1 world unit, even under a
  // parent scaled by 2.
  setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
  const Quat turn = EulerAngles::toRotation(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) {
    setLocalRotation(localRotation_ * turn);
  } else {
    setRotation(turn * rotation());
  }
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& worldUp) {
  const Vec3 direction = worldPoint - position();
  // A target at the object's own position has no direction to normalize, so the rotation is left
  // alone.
  if (glm::dot(direction, direction) < 1e-12f) return;
  const Vec3 f = glm::normalize(direction);
  Vec3 r = glm::cross(worldUp, f);
  if (glm::dot(r, r) < 1e-12f) {
    // Looking along the up reference: any right axis perpendicular to it serves.
    r = glm::cross(std::abs(f.x) < 0.9f ? kWorldRight : kWorldForward, f);
  }
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::rotateAround(const Vec3& worldPoint, const Vec3& axis, float degrees) {
  const Quat turn = EulerAngles::angleAxis(degrees, axis);
  setPosition(worldPoint + turn * (position() - worldPoint));
  setRotation(turn * rotation());
}

Transform* Transform::child(std::size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

Transform* Transform::find(const std::string& path) {
  Transform* node = this;
  std::size_t start = 0;
  while (node && start < path.size()) {
    // For "Hips/Spine" the first name ends at 4 and the next starts at 5; the last name ends at
    // the path's size, which puts start past the end and stops the loop.
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view name = std::string_view(path).substr(start, slash - start);
    const auto match = std::find_if(node->children_.begin(), node->children_.end(),
                                    [&](const Transform* c) { return c->object().name() == name; });
    node = match == node->children_.end() ? nullptr : *match;
    start = slash + 1;
  }
  return node;
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->isChildOf(*this)) return;  // would make a cycle
  // Read before the link changes, because these values come from the old parent's chain.
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  const Vec3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  moved();
  if (keepWorld) {
    setPosition(worldPosition);
    setRotation(worldRotation);
    setLocalScale(parent_ ? worldScale / parent_->lossyScale() : worldScale);
  }
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = parent_; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

}  // namespace engine
