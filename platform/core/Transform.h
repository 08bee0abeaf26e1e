#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace engine {

class SceneObject;

enum class Space { Self, World };

// Placement of a scene object: local position, rotation and scale relative to
// its parent, and the parent/children links of the hierarchy. The world
// matrix is kept once made and made again only after this transform or one
// above it changed (a change marks the subtree below it), so world values are
// never stale and a still scene costs nothing to read.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return owner_; }

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    moved();
  }
  void setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    moved();
  }
  void setLocalScale(const Vec3& s) {
    localScale_ = s;
    moved();
  }

  Vec3 position() const;
  Quat rotation() const;
  void setPosition(const Vec3& worldPosition);
  void setRotation(const Quat& worldRotation);
  // Product of the scales up the chain (exact without rotated non-uniform scale).
  Vec3 lossyScale() const;

  // Euler angles in degrees, each in [0, 360).
  Vec3 eulerAngles() const;
  Vec3 localEulerAngles() const;
  void setEulerAngles(const Vec3& degrees);
  void setLocalEulerAngles(const Vec3& degrees);

  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;

  Mat4 localToWorldMatrix() const;
  // Rises when the world placement changes after localToWorldMatrix() was
  // read: a value taken right after that read tells a later reader whether
  // the object (or anything above it) has moved since.
  std::uint32_t moveCount() const { return moveCount_; }
  Vec3 transformPoint(const Vec3& localPoint) const;
  Vec3 inverseTransformPoint(const Vec3& worldPoint) const;
  Vec3 transformDirection(const Vec3& localDirection) const;

  void translate(const Vec3& offset, Space space = Space::Self);
  void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  // Turns forward at `worldPoint`, with world up as the up reference.
  void lookAt(const Vec3& worldPoint, const Vec3& worldUp = kWorldUp);
  // Moves and turns the object about the line through `worldPoint` along `axis`.
  void rotateAround(const Vec3& worldPoint, const Vec3& axis, float degrees);

  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  Transform* child(std::size_t index) const;
  std::size_t childCount() const { return children_.size(); }
  // The descendant named by `path`, child names joined by '/' ("Hips/Spine");
  // this transform for an empty path; nullptr when a name is not found (the first match at each step).
  Transform* find(const std::string& path);
  // Re-parents; with keepWorld the world placement is unchanged.
  void setParent(Transform* newParent, bool keepWorld = true);
  bool isChildOf(const Transform& ancestor) const;

 private:
  Mat4 localMatrix() const;
  // The world matrix and rotation of this subtree must be made again. Each is
  // made from its parent's, so the descendants of a transform whose two are
  // both stale are all stale already: the walk stops there.
  void moved();
  SceneObject& owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = kIdentityRotation;
  Vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Mat4 worldMatrix_{1.0f};
  mutable Quat worldRotation_ = kIdentityRotation;
  mutable bool worldStale_ = true;
  mutable bool rotationStale_ = true;
  std::uint32_t moveCount_ = 0;
};

}  // namespace engine
