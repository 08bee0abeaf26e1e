#include "Assets/Scripts/gameplay/GamePlayManager.h"

#include <array>
#include <string>

#include "Assets/Scripts/ads/Analytics.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/ads/MavroAdHandler.h"
#include "Assets/Scripts/gameplay/SetActiveIfPresent.h"
#include "Assets/Scripts/ads/RewardedRequest.h"
#include "Assets/Scripts/gameplay/DialogScript.h"
#include "Assets/Scripts/gameplay/Timer.h"
#include "Assets/Scripts/ghost/GhostCar.h"
#include "Assets/Scripts/scoring/LevelStars.h"
#include "Assets/Scripts/scoring/StarRule.h"
#include "Assets/Scripts/state/SceneNames.h"
#include "Assets/Scripts/settings/PlayerSettings.h"
#include "Assets/Scripts/settings/SettingsPanel.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/store/WorldStore.h"

namespace {
using Reg = engine::Registration<GamePlayManager>;
using GPM = GamePlayManager;

constexpr const char* kGamePlayScene = "GamePlay";
constexpr const char* kMainMenuScene = "MainMenu";

// The vehicle a completed (or skipped) level unlocks, and the panel that
// announces it: the first two vehicles have a panel of their own.
struct Milestone {
  int level;
  bool laterPanel;
  const std::string& key;
};

const std::array<Milestone, 6> kMilestones{{
    {3, false, GameConstants::car1},
    {5, false, GameConstants::car2},
    {10, true, GameConstants::car3},
    {15, true, GameConstants::car4},
    {20, true, GameConstants::car5},
    {25, true, GameConstants::car6},
}};
}  // namespace

void GamePlayManager::registerType() {
  Reg("GamePlayManager",
                       {Reg::field("player", &GPM::player),
                        Reg::field("mainCam", &GPM::mainCam),
                        Reg::field("mainCanvas", &GPM::mainCanvas),
                        Reg::field("pausePanel", &GPM::pausePanel),
                        Reg::field("levelFailPanel", &GPM::levelFailPanel),
                        Reg::field("levelCompletePanel", &GPM::levelCompletePanel),
                        Reg::field("confirmPanel", &GPM::confirmPanel),
                        Reg::field("rateUsPanel", &GPM::rateUsPanel),
                        Reg::field("unlockPanel", &GPM::unlockPanel),
                        Reg::field("unlockPanel2", &GPM::unlockPanel2),
                        Reg::field("loadingPanel", &GPM::loadingPanel),
                        Reg::field("reverseBtn", &GPM::reverseBtn),
                        Reg::field("driveBtn", &GPM::driveBtn),
                        Reg::field("raceBtn", &GPM::raceBtn),
                        Reg::field("brakeBtn", &GPM::brakeBtn),
                        Reg::field("lm", &GPM::lm),
                        Reg::field("time", &GPM::time),
                        Reg::field("dialogScript", &GPM::dialogScript),
                        Reg::field("rewardText", &GPM::rewardText),
                        Reg::field("failReasonText", &GPM::failReasonText),
                        Reg::field("nextBtn", &GPM::nextBtn),
                        Reg::field("finalCam", &GPM::finalCam),
                        Reg::field("changeControlsBtn", &GPM::changeControlsBtn),
                        Reg::field("steeringBtn", &GPM::steeringBtn),
                        Reg::field("ButtonBtn", &GPM::ButtonBtn),
                        Reg::field("BtnSound", &GPM::BtnSound),
                        Reg::field("crashSound", &GPM::crashSound),
                        Reg::field("listener", &GPM::listener),
                        Reg::field("oneTimeCheck", &GPM::oneTimeCheck),
                        Reg::field("twoTimeCheck", &GPM::twoTimeCheck),
                        Reg::field("adCheck", &GPM::adCheck),
                        Reg::field("updateCheck", &GPM::updateCheck),
                        Reg::field("startCount", &GPM::startCount),
                        Reg::field("reverseCheck", &GPM::reverseCheck),
                        Reg::field("graphicsBtns", &GPM::graphicsBtns),
                        Reg::field("levelStars", &GPM::levelStars),
                        Reg::field("lastLevelNextLabel", &GPM::lastLevelNextLabel),
                        Reg::field("settingsPanel", &GPM::settingsPanel),
                        Reg::field("ghost", &GPM::ghost)},
                       {Reg::method("LevelComplete", &GPM::LevelComplete),
                        Reg::method("GameOver", &GPM::GameOver),
                        Reg::method("changeControls", &GPM::changeControls),
                        Reg::method("toggleReverse", &GPM::toggleReverse),
                        Reg::method("pauseGame", &GPM::pauseGame),
                        Reg::method("resumeGame", &GPM::resumeGame),
                        Reg::method("gotoLevelSelection", &GPM::gotoLevelSelection),
                        Reg::method("restartGame", &GPM::restartGame),
                        Reg::method("restartGameWithAd", &GPM::restartGameWithAd),
                        Reg::method("toMainMenu", &GPM::toMainMenu),
                        Reg::method("toMainMenuWithAd", &GPM::toMainMenuWithAd),
                        Reg::method("ShowRewardedAd", &GPM::ShowRewardedAd),
                        Reg::method("RateUs", &GPM::RateUs),
                        Reg::method("showAd", &GPM::showAd),
                        Reg::method("nextLevel", &GPM::nextLevel),
                        Reg::method("toggleRatePanel", &GPM::toggleRatePanel),
                        Reg::method("toggleConfirmPanel", &GPM::toggleConfirmPanel),
                        Reg::method("toggleComplatePanel", &GPM::toggleComplatePanel),
                        Reg::method("toggleUnlockPanel", &GPM::toggleUnlockPanel),
                        Reg::method("toggleUnlockPanel2", &GPM::toggleUnlockPanel2),
                        Reg::method("openSettings", &GPM::openSettings),
                        Reg::method("testing1", &GPM::testing1),
                        Reg::method("changeScene", &GPM::changeScene),
                        Reg::method("testReward", &GPM::testReward),
                        Reg::method("failure", &GPM::failure)});
}

void GamePlayManager::awake() {
  engine::SceneObject* music = world().findWithTag("Music");
  if (!music) return;
  if (auto* source = music->getComponent<engine::AudioSource>()) source->setVolume(kMusicVolume);
}

void GamePlayManager::start() {
  GameConstants::of(world()).isLevelComplete = false;
  GameConstants::of(world()).isLevelFail = false;
  GameConstants::of(world()).firstObjectiveCleared = false;
  GameConstants::of(world()).secondObjectiveCleared = false;
  GameConstants::of(world()).thirdObjectiveCleared = false;
  GameConstants::of(world()).isAlert = false;
  GameConstants::of(world()).lastEnemyCheck = false;
  GameConstants::of(world()).enemyDeadCount = 0;
  GameConstants::of(world()).hitCount = 0;
  if (GameConstants::of(world()).activeLevel == 30) setActiveIfPresent(nextBtn, false);
  if (GameConstants::of(world()).activeLevel == LevelManager::kLevelCount) relabelNextButton();
  world().setTimeScale(1.0f);
  // The level starts in the steering mode the player chose in the settings.
  steeringCheck = PlayerSettings::read(engine::WorldStore::of(world()), PlayerSettings::steeringMode()) == PlayerSettings::kSteeringWheel;
  changeControls();
  applySensitivities();
  listenToSettings();
  const int level = GameConstants::of(world()).activeLevel;
  if (ghost && level >= 1 && level <= LevelManager::kLevelCount)
    ghost->beginRun(level, GameConstants::of(world()).activeCharacter, Timer::startingSeconds(level));
  MavroAdHandler::hideMREC(world());
  Analytics::LogLevelStart(world(), GameConstants::of(world()).activeLevel);
  engine::Log::shared().info("GPM activeLevel: " + std::to_string(GameConstants::of(world()).activeLevel));
}

void GamePlayManager::relabelNextButton() {
  auto* button = nextBtn ? nextBtn->getComponent<engine::Button>() : nullptr;
  if (button && !lastLevelNextLabel.empty()) button->label = lastLevelNextLabel;
}

void GamePlayManager::update() {
  updateGUI();
  if (world().input().backReleased()) backKey();
}

// The pause panel lives on the level's screen layer: while a mission
// message or a cut-scene has that layer hidden, a pause would stop the
// level behind a panel nobody sees, so the back key waits for the layer.
void GamePlayManager::backKey() {
  if (settingsPanel && settingsPanel->back()) return;
  if (pausePanel && pausePanel->activeSelf()) resumeGame();
  else if (!adCheck && (!mainCanvas || mainCanvas->activeInHierarchy())) pauseGame();
}

void GamePlayManager::updateGUI() {
  setActiveIfPresent(reverseBtn, reverseCheck);
  setActiveIfPresent(brakeBtn, reverseCheck);
  setActiveIfPresent(driveBtn, !reverseCheck);
  setActiveIfPresent(raceBtn, !reverseCheck);
}

engine::VehicleController* GamePlayManager::vehicle() const {
  return player ? player->getComponent<engine::VehicleController>() : nullptr;
}

void GamePlayManager::changeControls() {
  engine::VehicleController* controller = vehicle();
  auto* image = changeControlsBtn ? changeControlsBtn->getComponent<engine::Image>() : nullptr;
  if (controller) controller->setSteeringWheelMode(steeringCheck);
  if (image) image->sprite = steeringCheck ? ButtonBtn : steeringBtn;
  steeringCheck = !steeringCheck;
}

void GamePlayManager::toggleReverse() { reverseCheck = !reverseCheck; }

void GamePlayManager::playClick() {
  if (BtnSound) BtnSound->play();
}

void GamePlayManager::setListener(bool on) {
  if (listener) listener->setEnabled(on);
}

void GamePlayManager::pauseGame() {
  GameConstants::of(world()).pauseCheck = true;
  setListener(false);
  playClick();
  world().setTimeScale(0.0f);
  setActiveIfPresent(pausePanel, true);
  MavroAdHandler::showPauseInterstitial(world());
  MavroAdHandler::showMREC(world());
}

// The settle call counts scaled time: asked for just before the time scale
// returns to 1, it runs 0.4 s after the resume.
void GamePlayManager::resumeGame() {
  invoke("testing1", kResumeSettleSeconds);
  setListener(true);
  playClick();
  world().setTimeScale(1.0f);
  setActiveIfPresent(pausePanel, false);
  MavroAdHandler::hideMREC(world());
}

void GamePlayManager::testing1() { GameConstants::of(world()).pauseCheck = false; }

bool GamePlayManager::endRun(engine::SceneObject* panel) {
  if (adCheck) return false;
  adCheck = true;
  if (engine::VehicleController* controller = vehicle()) controller->toggleEngine();
  setListener(false);
  setActiveIfPresent(panel, true);
  return true;
}

void GamePlayManager::parked(engine::SceneObject& spotZone) {
  if (adCheck || parkedZone_) return;
  parkedZone_ = &spotZone;
  parkedTimeLeft_ = time ? time->timeLeft : 0.0f;
}

ParkResult GamePlayManager::parkResult() const {
  ParkResult run;
  run.timeAllowedSeconds = Timer::startingSeconds(GameConstants::of(world()).activeLevel);
  run.timeLeftSeconds = parkedZone_ ? parkedTimeLeft_ : time ? time->timeLeft : 0.0f;
  run.touches = GameConstants::of(world()).hitCount;
  if (parkedZone_ && player) {
    engine::Transform* bay = parkedZone_->transform().parent();
    run.bay = BayFit::measure(player->transform(), bay ? *bay : parkedZone_->transform());
  }
  return run;
}

void GamePlayManager::LevelComplete() {
  if (!endRun(levelCompletePanel)) return;
  GameConstants::of(world()).isLevelComplete = true;
  const ParkResult run = parkResult();
  if (levelStars) levelStars->award(GameConstants::of(world()).activeLevel, run);
  if (ghost) ghost->runCompleted(StarRule().score(run).stars, run.timeLeftSeconds);
  nextLevel();
  toggleRatePanel(true);
  engine::Log::shared().info("Level Complete");
  MavroAdHandler::showSuccessInterstitial(world());
  MavroAdHandler::showMREC(world());
  // nextLevel has already moved on to the next level.
  Analytics::LogLevelComplete(world(), GameConstants::of(world()).activeLevel - 1);
}

void GamePlayManager::GameOver() {
  if (!endRun(levelFailPanel)) return;
  MavroAdHandler::showFailureInterstitial(world());
  MavroAdHandler::showMREC(world());
  Analytics::LogLevelFail(world(), GameConstants::of(world()).activeLevel);
  engine::Log::shared().info("Game Over");
}

void GamePlayManager::nextLevel() {
  const int completed = GameConstants::of(world()).activeLevel;
  engine::Store& store = engine::WorldStore::of(world());
  for (const Milestone& m : kMilestones) {
    if (m.level != completed) continue;
    setActiveIfPresent(m.laterPanel ? unlockPanel2 : unlockPanel, true);
    store.setInt(m.key, 1);
  }
  const int unlocked = store.getInt(GameConstants::unlockedLevels, 0);
  GameConstants::of(world()).activeLevel = completed + 1;
  if (completed >= unlocked) {
    engine::Log::shared().info("temp: " + std::to_string(completed + 1));
    store.setInt(GameConstants::unlockedLevels, completed + 1);
  }
  // One save for the level's stars, milestones and unlock: a kill can lose
  // the end of the level, never half of it.
  store.save();
}

void GamePlayManager::toggleRatePanel(bool val) {
  if (!val) {
    setActiveIfPresent(rateUsPanel, false);
    return;
  }
  if (GameConstants::of(world()).rateUsCount != 1) {
    ++GameConstants::of(world()).rateUsCount;
    return;
  }
  if (engine::WorldStore::of(world()).getInt(GameConstants::rateUs, 0) != 1) setActiveIfPresent(rateUsPanel, true);
  GameConstants::of(world()).rateUsCount = 0;
}

void GamePlayManager::RateUs() {
  playClick();
  world().app().openUrl(GameConstants::rateUsLink);
  engine::WorldStore::of(world()).setInt(GameConstants::rateUs, 1);
  engine::WorldStore::of(world()).save();
  toggleRatePanel(false);
}

void GamePlayManager::showAd() { MavroAdHandler::showPlayButtonInterstitial(world()); }

void GamePlayManager::gotoLevelSelection() {
  playClick();
  if (!leaveAfterTheLastLevel()) world().loadScene(kGamePlayScene);
}

// There is no level after the last: finishing it leads back to the levels,
// all of them passed, rather than to an empty lot.
bool GamePlayManager::leaveAfterTheLastLevel() {
  if (GameConstants::of(world()).activeLevel <= LevelManager::kLevelCount) return false;
  GameConstants::of(world()).activeLevel = LevelManager::kLevelCount;
  world().loadScene(scenes::kLevelSelection);
  return true;
}

void GamePlayManager::restartGame() {
  playClick();
  world().setTimeScale(1.0f);
  if (GameConstants::of(world()).isLevelComplete) --GameConstants::of(world()).activeLevel;
  world().reloadActiveScene();
}

void GamePlayManager::restartGameWithAd() {
  playClick();
  world().setTimeScale(1.0f);
  if (!leaveAfterTheLastLevel()) world().reloadActiveScene();
}

// The time scale returns to 1 before the call is scheduled, so leaving from
// the pause panel still takes the full wait.
void GamePlayManager::leaveAfterDelay() {
  playClick();
  world().setTimeScale(1.0f);
  setActiveIfPresent(loadingPanel, true);
  invoke("changeScene", kLeaveDelaySeconds);
  MavroAdHandler::showMREC(world());
}

void GamePlayManager::toMainMenu() { leaveAfterDelay(); }

void GamePlayManager::toMainMenuWithAd() { leaveAfterDelay(); }

void GamePlayManager::changeScene() {
  world().loadScene(kMainMenuScene);
  MavroAdHandler::hideMREC(world());
}

void GamePlayManager::ShowRewardedAd() {
  playClick();
  requestRewarded(*this, &GamePlayManager::testReward, &GamePlayManager::failure);
}

void GamePlayManager::testReward() {
  nextLevel();
  gotoLevelSelection();
}

void GamePlayManager::failure() {
  if (rewardText) rewardText->text = kRewardFailedText;
}

void GamePlayManager::toggleConfirmPanel(bool val) {
  if (val) {
    setActiveIfPresent(levelFailPanel, false);
    setActiveIfPresent(confirmPanel, true);
  } else {
    setActiveIfPresent(confirmPanel, false);
    setActiveIfPresent(levelFailPanel, true);
  }
}

void GamePlayManager::toggleComplatePanel(bool val) {
  if (!val) world().setTimeScale(1.0f);
  setActiveIfPresent(levelCompletePanel, val);
}

void GamePlayManager::toggleUnlockPanel(bool val) { setActiveIfPresent(unlockPanel, val); }

void GamePlayManager::toggleUnlockPanel2(bool val) { setActiveIfPresent(unlockPanel2, val); }

void GamePlayManager::openSettings() {
  if (!settingsPanel) return;
  settingsOverPause_ = pausePanel && pausePanel->activeSelf();
  setActiveIfPresent(pausePanel, false);
  // The pause panel's medium rectangle would cover the screen's rows.
  if (settingsOverPause_) MavroAdHandler::hideMREC(world());
  settingsPanel->open();
}

// The panel may outlive this controller within a frame, so its callbacks
// find the controller again by id.
void GamePlayManager::listenToSettings() {
  if (!settingsPanel) return;
  auto find = [&world = world(), id = id()] { return dynamic_cast<GamePlayManager*>(world.findComponent(id)); };
  settingsPanel->whenChanged([find](const PlayerSetting& setting) {
    if (GamePlayManager* gpm = find()) gpm->settingChanged(setting);
  });
  settingsPanel->whenClosed([find] {
    if (GamePlayManager* gpm = find()) gpm->settingsClosed();
  });
}

void GamePlayManager::settingChanged(const PlayerSetting& setting) {
  if (&setting == &PlayerSettings::steeringMode()) {
    const bool wheel =
        PlayerSettings::read(engine::WorldStore::of(world()), setting) == PlayerSettings::kSteeringWheel;
    // steeringCheck names the mode the next switch selects, the other one.
    if (steeringCheck == wheel) changeControls();
  }
  applySensitivities();
}

void GamePlayManager::settingsClosed() {
  if (!settingsOverPause_) return;
  settingsOverPause_ = false;
  setActiveIfPresent(pausePanel, true);
  MavroAdHandler::showMREC(world());
}

void GamePlayManager::applySensitivities() {
  engine::VehicleController* controller = vehicle();
  if (!controller) return;
  const engine::Store& store = engine::WorldStore::of(world());
  controller->keySteeringPerSecond =
      PlayerSettings::keySteeringPerSecond(PlayerSettings::read(store, PlayerSettings::keyboardSensitivity()));
  controller->stickExponent = PlayerSettings::stickExponent(PlayerSettings::read(store, PlayerSettings::gamepadSensitivity()));
}
