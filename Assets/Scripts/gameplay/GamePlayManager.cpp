/*
 * Prepares a run of the gameplay scene, then routes calls to the parts that do the work. awake
 * sets the music volume, start clears the run's state in GameConstants and sets off the controls,
 * settings and ghost, and update drives the gear display and the back key. Button presses,
 * scheduled calls and rewarded-ad results land here and are handed on. The `adCheck` flag is
 * shared by the pause menu, the level's ends and parked, so a change to when it is set touches all
 * three.
 */
#include "Assets/Scripts/gameplay/GamePlayManager.h"

#include <string>

#include "Assets/Scripts/ads/Analytics.h"
#include "Assets/Scripts/ads/MavroAdHandler.h"
#include "Assets/Scripts/ads/RewardedRequest.h"
#include "Assets/Scripts/gameplay/DialogScript.h"
#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/gameplay/SetActiveIfPresent.h"
#include "Assets/Scripts/gameplay/Timer.h"
#include "Assets/Scripts/ghost/GhostCar.h"
#include "Assets/Scripts/scoring/LevelStars.h"
#include "Assets/Scripts/settings/SettingsPanel.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
using Reg = engine::Registration<GamePlayManager>;
using GPM = GamePlayManager;
}  // namespace

// testing1 and changeScene must keep these names in the method list: the constructor hands the
// same strings to the pause menu and the exits for their scheduled calls.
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

// The parts are tied to this object's fields rather than to their present values, because the
// scene references are still null during construction. Members are built in declaration order,
// whatever the order of this list, so a part that takes another (levelEnd_ takes progress_ and
// ratePrompt_) must be declared after it. The parking result goes in as a callback so that it is
// worked out when levelEnd_ asks for it.
GamePlayManager::GamePlayManager()
    : scene_{*this, player, mainCanvas, BtnSound, listener},
      controls_(scene_, {changeControlsBtn, steeringBtn, ButtonBtn, reverseBtn, driveBtn, raceBtn, brakeBtn},
                reverseCheck, steeringCheck),
      settings_(scene_, settingsPanel, pausePanel, controls_),
      pause_(scene_, pausePanel, adCheck, settings_, "testing1"),
      progress_(scene_, unlockPanel, unlockPanel2),
      ratePrompt_(scene_, rateUsPanel),
      levelEnd_(scene_, {levelCompletePanel, levelFailPanel, confirmPanel, levelStars, ghost}, adCheck, progress_,
                ratePrompt_, [this] { return parkResult(); }),
      exits_(scene_, loadingPanel, LevelManager::kLevelCount, "changeScene"),
      rewardedSkip_(progress_, exits_, rewardText) {}

// The music is found by its tag, not wired as a field; if the object or its AudioSource is
// missing, the volume is left alone.
void GamePlayManager::awake() {
  engine::SceneObject* music = world().findWithTag("Music");
  if (!music) return;
  if (auto* source = music->getComponent<engine::AudioSource>()) source->setVolume(kMusicVolume);
}

void GamePlayManager::start() {
  GameConstants& state = GameConstants::of(world());
  // These flags and counts live outside this component, so an earlier run may have left them set;
  // an old hitCount, for one, would go into this run's parkResult.
  state.isLevelComplete = false;
  state.isLevelFail = false;
  state.firstObjectiveCleared = false;
  state.secondObjectiveCleared = false;
  state.thirdObjectiveCleared = false;
  state.isAlert = false;
  state.lastEnemyCheck = false;
  state.enemyDeadCount = 0;
  state.hitCount = 0;
  // Level 30 is tested by its number and the last level by kLevelCount, so a change to the count
  // moves only the second check.
  if (state.activeLevel == 30) setActiveIfPresent(nextBtn, false);
  if (state.activeLevel == LevelManager::kLevelCount) relabelNextButton();
  // The pause works through the time scale, so a level entered from a paused one could otherwise
  // begin frozen.
  world().setTimeScale(1.0f);
  controls_.begin();
  settings_.listen();
  const int level = state.activeLevel;
  // The same range that LevelManager::loadLevel accepts; for a number outside it no level is
  // placed and no ghost run begins.
  if (ghost && level >= 1 && level <= LevelManager::kLevelCount)
    ghost->beginRun(level, state.activeCharacter, Timer::startingSeconds(level));
  MavroAdHandler::hideMREC(world());
  Analytics::LogLevelStart(world(), level);
  engine::Log::shared().info("GPM activeLevel: " + std::to_string(level));
}

// Called for the last level only; an object without a Button leaves the scene's label as it is.
void GamePlayManager::relabelNextButton() {
  auto* button = nextBtn ? nextBtn->getComponent<engine::Button>() : nullptr;
  if (button && !lastLevelNextLabel.empty()) button->label = lastLevelNextLabel;
}

void GamePlayManager::update() {
  controls_.showGears();
  if (world().input().backReleased()) pause_.backKey();
}

void GamePlayManager::changeControls() { controls_.changeControls(); }

void GamePlayManager::toggleReverse() { controls_.toggleReverse(); }

void GamePlayManager::pauseGame() { pause_.pause(); }

void GamePlayManager::resumeGame() { pause_.resume(); }

void GamePlayManager::testing1() { pause_.settled(); }

void GamePlayManager::openSettings() { settings_.open(); }

// Without a timer the time left counts as 0, not as unlimited, both when parking is recorded and
// when it is judged.
float GamePlayManager::timeLeftSeconds() const { return time ? time->timeLeft : 0.0f; }

void GamePlayManager::parked(engine::SceneObject& spotZone) {
  // Ignored once the run has ended, so a car rolling into a spot behind the end panel cannot alter
  // the record. The time is read at this moment: entering with 12 s left records 12, even if the
  // completion follows at 10.
  if (!adCheck) parkedSpot_.record(spotZone, timeLeftSeconds());
}

// Passes on the time left, hits and player as they are at the call; what held at the moment of
// parking comes from the record inside parkedSpot_.
ParkResult GamePlayManager::parkResult() const {
  const GameConstants& state = GameConstants::of(world());
  return parkedSpot_.judge(Timer::startingSeconds(state.activeLevel), timeLeftSeconds(), state.hitCount, player);
}

// DestinationPoint::Complete ends up here, as its Fail does in GameOver. The `adCheck` guard sits
// in levelEnd_, not in these two methods, so anything added here before the call would run on
// repeated calls too.
void GamePlayManager::LevelComplete() { levelEnd_.complete(); }

void GamePlayManager::GameOver() { levelEnd_.fail(); }

void GamePlayManager::nextLevel() { progress_.advance(); }

void GamePlayManager::toggleRatePanel(bool val) { ratePrompt_.toggle(val); }

void GamePlayManager::RateUs() { ratePrompt_.rate(); }

void GamePlayManager::showAd() { MavroAdHandler::showPlayButtonInterstitial(world()); }

void GamePlayManager::gotoLevelSelection() { exits_.playActiveLevel(); }

void GamePlayManager::restartGame() { exits_.replay(); }

void GamePlayManager::restartGameWithAd() { exits_.reload(); }

// Both menu buttons take the waiting route; the move itself is made by changeScene, whose name
// exits_ was given.
void GamePlayManager::toMainMenu() { exits_.toMainMenuAfterWait(); }

void GamePlayManager::toMainMenuWithAd() { exits_.toMainMenuAfterWait(); }

void GamePlayManager::changeScene() { exits_.toMainMenu(); }

// The outcome comes back through the two methods passed here: testReward grants the skip and
// failure refuses it.
void GamePlayManager::ShowRewardedAd() {
  scene_.playClick();
  requestRewarded(*this, &GamePlayManager::testReward, &GamePlayManager::failure);
}

void GamePlayManager::testReward() { rewardedSkip_.granted(); }

void GamePlayManager::failure() { rewardedSkip_.refused(); }

void GamePlayManager::toggleConfirmPanel(bool val) { levelEnd_.toggleConfirmPanel(val); }

void GamePlayManager::toggleComplatePanel(bool val) { levelEnd_.toggleCompletePanel(val); }

// This toggle and the next switch their panels directly, while progress_ was given the same two
// panels, so both sides can change them.
void GamePlayManager::toggleUnlockPanel(bool val) { setActiveIfPresent(unlockPanel, val); }

void GamePlayManager::toggleUnlockPanel2(bool val) { setActiveIfPresent(unlockPanel2, val); }
