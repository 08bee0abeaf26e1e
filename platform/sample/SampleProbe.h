#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace engine {

// The engine's sample scene in one behaviour: it counts runs in the store,
// schedules calls by name, and reports what enters its trigger.
class SampleProbe : public Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  float delaySeconds = 1.0f;
  int repeats = 3;

  void start() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void tick();

 private:
  int ticks_ = 0;
};

}  // namespace engine
