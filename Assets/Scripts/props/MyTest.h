#pragma once

#include "platform/core/Behaviour.h"

// Logs when its object (a screen or panel) is shown and hidden.
class MyTest : public engine::Behaviour {
 public:
  void onEnable() override;
  void onDisable() override;
};
