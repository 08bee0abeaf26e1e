#pragma once

#include "platform/core/Behaviour.h"

// A chain whose joint gives way fails the level: each break of a joint on
// its object raises GameConstants::isLevelFail and logs the breaking force.
class ChainBreak : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  void onJointBreak(float breakForce) override;
};
