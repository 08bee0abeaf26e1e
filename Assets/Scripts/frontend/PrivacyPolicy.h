#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace engine {
class SceneObject;
}

// The privacy-consent panel. Consent is accepted by itself whenever the
// controller starts, which runs the one-time advertising start-up; the panel
// can be reopened later, and while it is open the main menu's back key is off
// (GameConstants::policyPanelOn false).
class PrivacyPolicy : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  engine::SceneObject* privacyPanel = nullptr;
  // Address of the privacy-policy page, a setting of the scene.
  std::string privacyLink;

  void start() override;

  void acceptPolicy();
  void declinePolicy();
  void togglePrivacyPanel(bool val);
  void visitWebsite();

 private:
  void setPanelShown(bool shown);
};
