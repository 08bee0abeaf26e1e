#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

class NoBrowserNotice;
class SettingsPanel;

// The controller of the main menu, the scene every other front-end scene and
// the gameplay scene return to. Its buttons lead to the showroom, the level
// selection and the simple vehicle chooser, each with its own advertisement
// moment, and open the store and privacy pages; the back key opens the exit
// panel once the privacy step is out of the way.
class MainMenu : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  engine::AudioSource* btnSound = nullptr;
  engine::SceneObject* exitPanel = nullptr;
  engine::SceneObject* loading = nullptr;
  // Address of the privacy-policy page, a setting of the scene.
  std::string privacyLink;
  // Says where the page is when the device cannot open it.
  NoBrowserNotice* noBrowserNotice = nullptr;
  // The settings screen, reached from the menu's settings button.
  SettingsPanel* settingsPanel = nullptr;

  void start() override;
  void update() override;

  void toCharacterSelection();
  void toLevelSelection();
  void toVehicleSelection();
  // Run by the scheduled call of toVehicleSelection.
  void scene();
  void ad();
  void RateUs();
  void MoreApps();
  void OpenPolicyLink();
  void Marketing();
  void toggleExitScreen(bool val);
  void YesExit();
  void NoResumePlay();

 private:
  void playClick();
};
