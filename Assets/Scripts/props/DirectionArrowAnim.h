#pragma once

#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {
class SceneObject;
}

// Lights the first three of `Arrows` one after another, `interval` seconds
// each, from the first, without end; an arrow is lit while its object is
// active.
class DirectionArrowAnim : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  std::vector<engine::SceneObject*> Arrows;
  float interval = 0.7f;

  void start() override;

  void one();
  void two();
  void three();

 private:
  void light(std::size_t lit, const char* next);
};
