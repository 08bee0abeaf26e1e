#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Image;
}  // namespace engine

// A row of star images, the first ones filled. With a `level` it shows that
// level's best stars from the store when it starts: a level that is done
// (passed, or with stars kept) shows its row, empty stars where none were
// earned; a level not done yet shows none. With level 0 the row waits for
// show() (the level-complete panel reveals its stars one by one).
class StarRow : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  int level = 0;
  std::vector<engine::Image*> stars;
  engine::Sprite filled{"star"};
  engine::Sprite empty{"star_outline"};
  engine::Vec4 filledColour{1.0f, 0.8f, 0.2f, 1.0f};
  engine::Vec4 emptyColour{1.0f, 1.0f, 1.0f, 0.45f};

  void start() override;

  // Every star shown, the first `count` filled.
  void show(int count);
  void hide();
};
