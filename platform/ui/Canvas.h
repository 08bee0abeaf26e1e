#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace engine {

// The root of a screen layer. Its descendants with UI rectangles are laid
// out on a reference screen and scaled to the window; a higher order draws on top.
class Canvas : public Component {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  float referenceWidth = 1280.0f;
  float referenceHeight = 720.0f;
  int sortOrder = 0;
  // Buttons the keyboard and gamepad focus starts on, best first; the first
  // of them on screen wins, and with none on screen the first button drawn.
  std::vector<SceneObject*> firstFocus;
};

}  // namespace engine
