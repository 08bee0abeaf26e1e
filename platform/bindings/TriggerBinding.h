#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/ButtonBinding.h"

namespace engine {

// Runs scene bindings (public methods by name, as a button's) when a body
// enters the trigger volume of its object: a zone that starts a cut-scene,
// opens a gate or calls any other named operation.
class TriggerBinding : public Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  std::string otherTag;  // only bodies with this tag; empty: any body
  bool once = true;      // only the first matching entry
  std::vector<ButtonBinding> onEnter;

  void onTriggerEnter(Collider& other) override;
  bool hasFired() const { return fired_; }

 private:
  bool fired_ = false;
};

}  // namespace engine
