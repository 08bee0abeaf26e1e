#pragma once

#include "platform/core/Behaviour.h"

// A ceiling the player may look down through: while the camera that renders
// is above its underside (a view from above, an orbit over the roof), the
// ceiling's renderers are off, so it hides neither the car nor the spot
// below it; seen from underneath it is drawn. Its object is a box of the
// object's scale standing on its centre (a scaled unit cube).
class Ceiling : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  void lateUpdate() override;

  bool shown() const { return shown_; }

 private:
  void show(bool shown);

  bool shown_ = true;
};
