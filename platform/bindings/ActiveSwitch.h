#pragma once

#include "platform/core/Component.h"

namespace engine {

// Lets a scene binding (a button, an animation event, a trigger) show or
// hide the object this component sits on, e.g. a cut-scene's camera rig.
class ActiveSwitch : public Component {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  void activate();
  void deactivate();
};

}  // namespace engine
