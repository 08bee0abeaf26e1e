#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/ButtonBinding.h"

class GamePlayManager;

// A trigger volume in a level that starts a mission step when the player's
// vehicle enters it: it runs `onPlayerEnter` (public methods bound in the
// scene, such as a garbage truck's pickUpGarbage). For a cut-scene it first
// holds the vehicle still (kinematic; the mission hands it back) and hides
// the gameplay camera and screen layer, so that a level camera of lower
// depth shows the scene. With `once` it fires on the first entry only.
class MissionTrigger : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  GamePlayManager* gpm = nullptr;
  std::vector<engine::ButtonBinding> onPlayerEnter;
  bool freezePlayer = false;
  bool hideGameView = false;
  bool once = true;
  bool fired = false;

  void onTriggerEnter(engine::Collider& other) override;
};
