#pragma once

#include "platform/core/Behaviour.h"

class GamePlayManager;

// Marks an object that others keep facing (a sign or camera turned by
// MyLookAt names it as its target); it has no behaviour of its own.
class LookAtMe : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  GamePlayManager* gpm = nullptr;
};
