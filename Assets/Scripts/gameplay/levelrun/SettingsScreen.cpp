#include "Assets/Scripts/gameplay/levelrun/SettingsScreen.h"

#include "Assets/Scripts/ads/MavroAdHandler.h"
#include "Assets/Scripts/gameplay/levelrun/DrivingControls.h"
#include "Assets/Scripts/settings/SettingsPanel.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

SettingsScreen::SettingsScreen(const LevelRunScene& scene, SettingsPanel* const& settingsPanel,
                               engine::SceneObject* const& pausePanel, DrivingControls& controls)
    : scene_(scene), settingsPanel_(settingsPanel), pausePanel_(pausePanel), controls_(controls) {}

// The panel may outlive the level run within a frame, so its callbacks ask
// the world whether the hub, and with it this screen, is still there.
void SettingsScreen::listen() {
  if (!settingsPanel_) return;
  auto live = [&world = scene_.world(), id = scene_.hub.id()] { return world.findComponent(id) != nullptr; };
  settingsPanel_->whenChanged([this, live](const PlayerSetting& setting) {
    if (live()) controls_.settingChanged(setting);
  });
  settingsPanel_->whenClosed([this, live] {
    if (live()) closed();
  });
}

void SettingsScreen::open() {
  if (!settingsPanel_) return;
  overPause_ = pausePanel_ && pausePanel_->activeSelf();
  if (pausePanel_) pausePanel_->setActive(false);
  // The pause panel's medium rectangle would cover the screen's rows.
  if (overPause_) MavroAdHandler::hideMREC(scene_.world());
  settingsPanel_->open();
}

bool SettingsScreen::back() { return settingsPanel_ && settingsPanel_->back(); }

void SettingsScreen::closed() {
  if (!overPause_) return;
  overPause_ = false;
  if (pausePanel_) pausePanel_->setActive(true);
  MavroAdHandler::showMREC(scene_.world());
}
