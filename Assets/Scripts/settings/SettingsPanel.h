#pragma once

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"

namespace engine {
class AudioSource;
class SceneObject;
class Text;
}  // namespace engine

struct PlayerSetting;

// The settings screen, one row per player setting with a "<" and a ">"
// button, and a reset to the defaults behind a confirmation. A change is
// stored, saved and put into effect at once. The scene that shows the
// screen may listen for changes (the gameplay scene re-applies the driving
// settings) and for the screen closing (it shows its pause panel again).
class SettingsPanel : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  engine::SceneObject* panel = nullptr;         // shown while the screen is open
  engine::SceneObject* confirmPanel = nullptr;  // "reset to defaults?"
  engine::AudioSource* btnSound = nullptr;
  // The value shown in each row.
  engine::Text* musicVolumeText = nullptr;
  engine::Text* soundVolumeText = nullptr;
  engine::Text* steeringModeText = nullptr;
  engine::Text* keyboardSensitivityText = nullptr;
  engine::Text* gamepadSensitivityText = nullptr;
  engine::Text* cameraViewText = nullptr;
  engine::Text* graphicsQualityText = nullptr;
  engine::Text* frameRateTargetText = nullptr;
  engine::Text* fullScreenText = nullptr;
  engine::Text* ghostCarText = nullptr;
  engine::Text* parkingSensorsText = nullptr;
  engine::Text* speedReadoutText = nullptr;

  void open();
  void close();
  bool isOpen() const;
  // The back key: closes the confirmation if it is up, else the screen.
  // False when the screen was not open, so the caller's own back key acts.
  bool back();

  // Step the setting stored under `key` (a key of PlayerSettings) up or down.
  void next(std::string key);
  void previous(std::string key);
  void askReset();
  void confirmReset();
  void cancelReset();

  void whenChanged(std::function<void(const PlayerSetting&)> listener) { changed_ = std::move(listener); }
  void whenClosed(std::function<void()> listener) { closed_ = std::move(listener); }

 private:
  void step(const std::string& key, bool up);
  void change(const PlayerSetting& setting, int value);
  void showValues();
  int currentValue(const PlayerSetting& setting);
  engine::Text* valueText(const PlayerSetting& setting) const;
  void playClick();

  std::function<void(const PlayerSetting&)> changed_;
  std::function<void()> closed_;
};
