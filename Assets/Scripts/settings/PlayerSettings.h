#pragma once

#include <string_view>
#include <vector>

#include "Assets/Scripts/settings/PlayerSetting.h"

namespace engine {
class Store;
class World;
}  // namespace engine

// The player's settings: the rows of the settings screen, how each is read
// back from the store and how it takes effect. Their keys are GameConstants'
// beside the progress keys; the renderer reads the graphics quality's and the
// frame rate target's keys too, the gameplay camera the camera view's, the
// ghost the ghost row's.
class PlayerSettings {
 public:
  PlayerSettings() = delete;

  enum SteeringMode { kSteerButtons = 0, kSteeringWheel = 1 };

  static const PlayerSetting& musicVolume();          // percent
  static const PlayerSetting& soundVolume();          // percent
  static const PlayerSetting& steeringMode();         // SteeringMode
  static const PlayerSetting& keyboardSensitivity();  // 1..10
  static const PlayerSetting& gamepadSensitivity();   // 1..10
  static const PlayerSetting& cameraView();           // 0 follow, 1 orbit, 2 top-down
  static const PlayerSetting& graphicsQuality();      // engine::GraphicsQuality
  static const PlayerSetting& frameRateTarget();      // engine::FrameRateTarget
  static const PlayerSetting& fullScreen();           // 0 windowed, 1 full screen
  static const PlayerSetting& ghostCar();             // 0 off, 1 the ghost of the best drive shown
  static const PlayerSetting& parkingSensors();       // 0 off, 1 on
  static const PlayerSetting& speedReadout();         // 0 off, 1 on

  // Every setting, in the order the screen lists them.
  static const std::vector<const PlayerSetting*>& all();
  // nullptr for a key that is no setting.
  static const PlayerSetting* find(std::string_view key);

  // The stored value; the default when none is stored, and also when the
  // stored number is one the setting cannot hold, with a warning line that
  // names the key and the value (the store is left as it is).
  static int read(const engine::Store& store, const PlayerSetting& setting);
  // Stores the value and saves the store.
  static void write(engine::Store& store, const PlayerSetting& setting, int value);

  // Puts a value into effect at once where the game does not look it up
  // itself: the volumes on the audio buses, full screen through the app
  // services. The renderer, the camera and the gameplay scene (its driving
  // controls and its HUD's aids) read the other settings from the store.
  static void apply(engine::World& world, const PlayerSetting& setting, int value);
  // Applies every stored setting; run once when the game starts.
  static void applyStored(engine::World& world);

  // The top speed of the keys' steering (lock widths per second) and the
  // exponent of the stick's response curve, for a sensitivity 1..10.
  static float keySteeringPerSecond(int sensitivity);
  static float stickExponent(int sensitivity);
};
