#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"

namespace engine {

// A filled rectangle (a panel's background) or a sprite, tinted by colour.
class Image : public Component {
 public:
  Sprite sprite;
  Vec4 colour{1.0f};
  float cornerRadius = 8.0f;  // reference pixels
};

}  // namespace engine
