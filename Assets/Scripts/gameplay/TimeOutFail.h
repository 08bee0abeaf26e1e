#pragma once

#include "platform/core/Behaviour.h"

namespace engine {
class Text;
}  // namespace engine

class GamePlayManager;

// Fails the level run once the scene's countdown (`time` of the gameplay
// controller) has stopped at 0:00, through GameOver like any other end, so
// an end that came first wins. When it is this end that takes effect, the
// fail panel's `titleText` and `reasonText` say that the time ran out.
class TimeOutFail : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  GamePlayManager* gpm = nullptr;
  engine::Text* titleText = nullptr;
  engine::Text* reasonText = nullptr;

  static constexpr const char* kTitle = "TIME'S UP!";
  static constexpr const char* kReason = "The countdown ran out before you parked.";

  void update() override;

 private:
  bool handled_ = false;
};
