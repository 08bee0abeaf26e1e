#pragma once

#include "platform/core/Behaviour.h"

namespace engine {
class Animator;
}

// Drives two bools of an animator: "goBack" flips every `time` seconds
// (false for the first `time` seconds), and "goUp" follows the player's
// vehicle through trigger volumes: a volume tagged "pole" lifts (true), one
// tagged "pole2" lowers (false).
class AnimationSet : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  engine::Animator* animator = nullptr;
  float time = 4.0f;  // half period of "goBack", seconds

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

  void goBack();
  void goBackAgain();

 private:
  void setBool(const char* name, bool value);
};
