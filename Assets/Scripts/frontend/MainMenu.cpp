/*
 * Prepares shared state on entry and routes the menu's buttons to scenes, web pages and the exit
 * panel. start() writes the first unlocked count, which the level selection later reads through
 * StoredProgress. Two routes load their scene at once, while toVehicleSelection() waits and goes
 * through scene(). update() offers the back key to the open overlays in turn before the exit panel
 * gets it.
 */
#include "Assets/Scripts/frontend/MainMenu.h"

#include "Assets/Scripts/frontend/NoBrowserNotice.h"
#include "Assets/Scripts/frontend/StoredProgress.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/ads/MavroAdHandler.h"
#include "Assets/Scripts/gameplay/SetActiveIfPresent.h"
#include "Assets/Scripts/state/SceneNames.h"
#include "Assets/Scripts/settings/SettingsPanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"

namespace {
using Reg = engine::Registration<MainMenu>;

constexpr float kVehicleSelectionDelaySeconds = 3.0f;
}  // namespace

// toVehicleSelection() schedules "scene" by this string, so both must change together.
void MainMenu::registerType() {
  Reg("MainMenu",
      {Reg::field("btnSound", &MainMenu::btnSound), Reg::field("exitPanel", &MainMenu::exitPanel),
      Reg::field("loading", &MainMenu::loading), Reg::field("privacyLink", &MainMenu::privacyLink),
      Reg::field("noBrowserNotice", &MainMenu::noBrowserNotice),
      Reg::field("settingsPanel", &MainMenu::settingsPanel)},
      {Reg::method("toCharacterSelection", &MainMenu::toCharacterSelection),
      Reg::method("toLevelSelection", &MainMenu::toLevelSelection),
      Reg::method("toVehicleSelection", &MainMenu::toVehicleSelection),
      Reg::method("scene", &MainMenu::scene), Reg::method("ad", &MainMenu::ad),
      Reg::method("RateUs", &MainMenu::RateUs), Reg::method("MoreApps", &MainMenu::MoreApps),
      Reg::method("OpenPolicyLink", &MainMenu::OpenPolicyLink),
      Reg::method("Marketing", &MainMenu::Marketing),
      Reg::method("toggleExitScreen", &MainMenu::toggleExitScreen),
      Reg::method("YesExit", &MainMenu::YesExit),
      Reg::method("NoResumePlay", &MainMenu::NoResumePlay)});
}

void MainMenu::start() {
  GameConstants::of(world()).activeScene = 1;
  world().setTimeScale(1.0f);
  // First start only; deliberately not saved here, the first completed
  // level saves it with its own value.
  engine::Store& store = engine::WorldStore::of(world());
  // The key test protects existing progress: without it, each return to the menu would set the
  // count back to 1.
  if (!store.hasKey(GameConstants::unlockedLevels)) store.setInt(GameConstants::unlockedLevels, 1);
  // Only logs; the stored values stay as they are, and readers apply their own limits.
  StoredProgress::warnAboutOutOfRange(store);
  world().app().setOrientation(engine::ScreenOrientation::LandscapeLeft);
}

// The settings screen and the notice, when open, take the back key for themselves.
void MainMenu::update() {
  if (!world().input().backReleased()) return;
  // Each back() returns true only if it closed something, so one press closes one layer and the
  // exit panel does not open on the same press.
  if (settingsPanel && settingsPanel->back()) return;
  if (noBrowserNotice && noBrowserNotice->back()) return;
  // The flag is true while the privacy panel is hidden, so the exit panel cannot open on top of
  // it.
  if (GameConstants::of(world()).policyPanelOn) setActiveIfPresent(exitPanel, true);
}

void MainMenu::playClick() {
  if (btnSound) btnSound->play();
}

// The banner is requested before the load, and the scene changes without a delay.
void MainMenu::toCharacterSelection() {
  playClick();
  setActiveIfPresent(loading, true);
  MavroAdHandler::showBanner(world());
  world().loadScene(scenes::kCharacterSelection);
}

// The interstitial is requested first and the load follows at once; nothing here waits for the
// advertisement to close.
void MainMenu::toLevelSelection() {
  playClick();
  MavroAdHandler::showPlayButtonInterstitial(world());
  setActiveIfPresent(loading, true);
  world().loadScene(scenes::kLevelSelection);
}

// Unlike the two routes above, this one stays 3 s on the loading object with the medium rectangle
// up; scene() then finishes the move.
void MainMenu::toVehicleSelection() {
  playClick();
  setActiveIfPresent(loading, true);
  invoke("scene", kVehicleSelectionDelaySeconds);
  MavroAdHandler::showMREC(world());
}

// Takes down the medium rectangle that toVehicleSelection() showed, so it does not stay up into
// the next scene.
void MainMenu::scene() {
  world().loadScene(scenes::kVehicleSelection);
  MavroAdHandler::hideMREC(world());
}

// Makes the same request as toLevelSelection(), but without the click or the scene change.
void MainMenu::ad() { MavroAdHandler::showPlayButtonInterstitial(world()); }

void MainMenu::RateUs() {
  playClick();
  world().app().openUrl(GameConstants::rateUsLink);
}

void MainMenu::MoreApps() {
  playClick();
  world().app().openUrl(GameConstants::moreAppsLink);
}

// Goes through NoBrowserNotice instead of calling openUrl directly, so a page that fails to open
// can still have its address shown to the player.
void MainMenu::OpenPolicyLink() {
  playClick();
  NoBrowserNotice::openPolicyPage(world(), privacyLink, noBrowserNotice);
}

void MainMenu::Marketing() { playClick(); }

void MainMenu::toggleExitScreen(bool val) { setActiveIfPresent(exitPanel, val); }

void MainMenu::YesExit() { world().app().quit(); }

// Same effect as toggleExitScreen(false), but takes no argument.
void MainMenu::NoResumePlay() { setActiveIfPresent(exitPanel, false); }
