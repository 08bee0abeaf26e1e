#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/ui/ButtonBinding.h"

namespace engine {

// A pressable UI element. A click runs its bindings in order; hold-to-use
// controls (accelerator, brake, steering) read whether it is held. The
// keyboard and gamepad focus rests on a button that has bindings and is
// `focusable` (a control that keys already drive opts out).
class Button : public Component {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  std::vector<ButtonBinding> onClick;
  bool interactable = true;
  bool focusable = true;
  std::string label;
  Vec4 colour{0.16f, 0.5f, 0.95f, 1.0f};
  Vec4 labelColour{1.0f};
  float fontSize = 26.0f;

  // Runs the bindings, if the button can be used now.
  void click();
  bool isHeld() const { return held_ && isActiveAndEnabled(); }
  void setHeld(bool held) { held_ = held; }

 protected:
  void onLiveChanged(bool live) override;

 private:
  bool held_ = false;
};

}  // namespace engine
