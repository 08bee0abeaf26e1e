#pragma once

#include <string>

#include "platform/core/Behaviour.h"

class GamePlayManager;

// The mission text of a level, carried by the level's own group: when the
// group is first shown (the level loader activates the level being played)
// the text goes into the mission dialog, which pops up with it.
class MissionText : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  GamePlayManager* gpm = nullptr;
  std::string text;

  void awake() override;
};
