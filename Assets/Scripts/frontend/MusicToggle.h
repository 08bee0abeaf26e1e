#pragma once

#include "platform/core/Behaviour.h"

namespace engine {
class Image;
}

// The menu's sound button: stops the background music or starts it again.
// The music object outlives the scenes, so the choice lasts for the run of
// the app; the icon shows whether the music is playing.
class MusicToggle : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  engine::Image* icon = nullptr;

  void start() override;
  void toggle();

 private:
  void showState();
};
