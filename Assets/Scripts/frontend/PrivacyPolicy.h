#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace engine {
class SceneObject;
}

class NoBrowserNotice;

// Shows and hides `privacyPanel`. start() calls acceptPolicy() without
// waiting for the player; acceptPolicy() hides the panel, stores the consent
// key and calls MavroAdHandler::initializeSDK (which acts only once per
// process). togglePrivacyPanel(true) shows the panel again. Note the
// inverted flag: GameConstants::policyPanelOn is false exactly while the
// panel is shown, and the main menu's back key checks it.
class PrivacyPolicy : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  engine::SceneObject* privacyPanel = nullptr;
  // Opened by visitWebsite(); set in the scene file.
  std::string privacyLink;
  // Says where the page is when the device cannot open it.
  NoBrowserNotice* noBrowserNotice = nullptr;

  void start() override;

  void acceptPolicy();
  void declinePolicy();
  void togglePrivacyPanel(bool val);
  void visitWebsite();

 private:
  void setPanelShown(bool shown);
};
