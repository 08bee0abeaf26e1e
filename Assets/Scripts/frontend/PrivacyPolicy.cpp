/*
 * Keeps the privacy panel, the flag the main menu checks and the start of the ad SDK in step.
 * start() runs the accepting path on entry, so the panel appears only through
 * togglePrivacyPanel(true).
 */
#include "Assets/Scripts/frontend/PrivacyPolicy.h"

#include "Assets/Scripts/frontend/NoBrowserNotice.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/ads/MavroAdHandler.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"

namespace {
using Reg = engine::Registration<PrivacyPolicy>;
}  // namespace

void PrivacyPolicy::registerType() {
  Reg("PrivacyPolicy",
                       {Reg::field("privacyPanel", &PrivacyPolicy::privacyPanel),
                        Reg::field("privacyLink", &PrivacyPolicy::privacyLink),
                        Reg::field("noBrowserNotice", &PrivacyPolicy::noBrowserNotice)},
                       {Reg::method("acceptPolicy", &PrivacyPolicy::acceptPolicy),
                        Reg::method("declinePolicy", &PrivacyPolicy::declinePolicy),
                        Reg::method("togglePrivacyPanel", &PrivacyPolicy::togglePrivacyPanel),
                        Reg::method("visitWebsite", &PrivacyPolicy::visitWebsite)});
}


// acceptPolicy() sets the same flag value and hides the panel itself, so the lines around it do
// not change the result.
void PrivacyPolicy::start() {
  GameConstants::of(world()).policyPanelOn = true;
  acceptPolicy();
  setPanelShown(false);
}

// The consent key is saved at once instead of waiting for another save.
void PrivacyPolicy::acceptPolicy() {
  setPanelShown(false);
  GameConstants::of(world()).policyPanelOn = true;
  MavroAdHandler::initializeSDK(world(), false);
  engine::WorldStore::of(world()).setInt(GameConstants::privacy, 1);
  engine::WorldStore::of(world()).save();
}

// Makes the same SDK call as acceptPolicy() but does not touch the store, so a consent key written
// earlier keeps its value.
void PrivacyPolicy::declinePolicy() {
  setPanelShown(false);
  MavroAdHandler::initializeSDK(world(), false);
}

// Panel and flag must change together with opposite values: true shows the panel and sets the flag
// to false, which blocks the menu's exit panel.
void PrivacyPolicy::togglePrivacyPanel(bool val) {
  setPanelShown(val);
  GameConstants::of(world()).policyPanelOn = !val;
}

void PrivacyPolicy::visitWebsite() { NoBrowserNotice::openPolicyPage(world(), privacyLink, noBrowserNotice); }

// Changes only the panel; callers that need the flag to follow must set it themselves.
void PrivacyPolicy::setPanelShown(bool shown) {
  if (privacyPanel) privacyPanel->setActive(shown);
}
