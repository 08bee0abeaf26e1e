#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {

// A rectangle anchored in its parent's rectangle (the canvas: the screen).
// Coordinates are reference pixels from the top-left. With `stretch` the
// rectangle fills the parent less `margin` on every side; otherwise its
// pivot point sits at `anchor` of the parent, moved by `offset`.
class UiRect : public Component {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  Vec2 anchor{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 offset{0.0f};
  Vec2 size{100.0f, 40.0f};
  bool stretch = false;
  float margin = 0.0f;
};

}  // namespace engine
