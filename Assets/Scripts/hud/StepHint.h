#pragma once

#include <string>

#include "platform/core/Component.h"

// On a place of a level the player is sent to (a cut-scene stop, a mission
// pad, a spot): what the HUD's step line tells the player to do there.
class StepHint : public engine::Component {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  std::string text;
};
