#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/ui/Sprite.h"

namespace engine {

// A filled rectangle (a panel's background) or a sprite, tinted by colour.
class Image : public Component {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  Sprite sprite;
  Vec4 colour{1.0f};
  float cornerRadius = 8.0f;  // reference pixels
  // False for a mark drawn over a button (a lock, a shade) that a press
  // must go through to reach the button.
  bool blocksPointer = true;
};

}  // namespace engine
