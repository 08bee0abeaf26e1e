#pragma once

#include "platform/core/Behaviour.h"

// Logs when its object (a screen or panel) is shown and hidden.
class MyTest : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  void onEnable() override;
  void onDisable() override;
};
