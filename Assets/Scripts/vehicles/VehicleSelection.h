#pragma once

#include "platform/core/Behaviour.h"

namespace engine {
class AudioSource;
class SceneObject;
class Text;
}  // namespace engine

// The controller of the simple chooser between vehicle 1 (the large model)
// and vehicle 2 (the small one). It starts on the chosen vehicle and follows
// `currentCar` every frame; a number it has no model for (a showroom vehicle)
// leaves the display as it is until next or previous brings it back to 1 or 2.
class VehicleSelection : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  // What `carName` shows for each vehicle.
  static constexpr const char* kLargeCarName = "Luxury Saloon";
  static constexpr const char* kSmallCarName = "HunchBack Coupe";

  engine::AudioSource* btnSound = nullptr;
  engine::SceneObject* smallCar = nullptr;  // vehicle 2
  engine::SceneObject* largeCar = nullptr;  // vehicle 1
  engine::Text* carName = nullptr;
  int currentCar = 1;

  void start() override;
  void update() override;

  void nextCar();
  // Does not wrap: from vehicle 1 it stays on 1.
  void prevCar();
  void toLevelSelection();
  void toMainMenu();

 private:
  void playClick();
};
