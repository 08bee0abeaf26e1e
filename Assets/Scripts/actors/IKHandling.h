#pragma once

#include "platform/core/Behaviour.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

// Pulls the right hand of its object's animated character towards
// `IKTarget` in the animator's inverse-kinematics pass, by `IKWeight`
// (0: the animation alone, 1: the hand on the target).
class IKHandling : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  engine::Animator* anim = nullptr;
  float IKWeight = 1.0f;
  engine::SceneObject* IKTarget = nullptr;

  void start() override;
  void onAnimatorIK(int layer) override;
};
