#pragma once

#include "platform/core/Behaviour.h"

namespace engine {
class Text;
}  // namespace engine

class GamePlayManager;

// Fails the level run once the scene's countdown (`time` of the gameplay
// controller) has stopped at 0:00, through GameOver like any other end, so
// an end that came first wins. When it is this end that takes effect, the
// fail panel's `reasonText` says that the time ran out.
class TimeOutFail : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  GamePlayManager* gpm = nullptr;
  engine::Text* reasonText = nullptr;

  static constexpr const char* kReason = "Time's Up! The Countdown Ran Out.";

  void update() override;

 private:
  bool handled_ = false;
};
