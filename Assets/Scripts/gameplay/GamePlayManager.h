#pragma once

#include <string>
#include <vector>

#include "Assets/Scripts/gameplay/levelrun/DrivingControls.h"
#include "Assets/Scripts/gameplay/levelrun/LevelEnd.h"
#include "Assets/Scripts/gameplay/levelrun/LevelExits.h"
#include "Assets/Scripts/gameplay/levelrun/LevelProgress.h"
#include "Assets/Scripts/gameplay/levelrun/LevelRunScene.h"
#include "Assets/Scripts/gameplay/levelrun/ParkedSpot.h"
#include "Assets/Scripts/gameplay/levelrun/PauseMenu.h"
#include "Assets/Scripts/gameplay/levelrun/RatePrompt.h"
#include "Assets/Scripts/gameplay/levelrun/RewardedSkip.h"
#include "Assets/Scripts/gameplay/levelrun/SettingsScreen.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Sprite.h"

namespace engine {
class AudioListener;
class AudioSource;
class SceneObject;
class Text;
}  // namespace engine

class DialogScript;
class GhostCar;
class LevelManager;
class LevelStars;
class SettingsPanel;
class Timer;

// Hub of the gameplay scene. On start it clears GameConstants' per-level
// flags; its public methods are the targets of the HUD and end-panel buttons
// (control mode, gear, pause/resume, leave, retry, next, rewarded skip,
// rating). LevelComplete and GameOver are guarded by `adCheck`: whichever
// runs first ends the run and the other becomes a no-op. Methods that leave
// the level do so by loading a scene.
//
// It holds the scene references other gameplay components need (player,
// cameras, canvas, timer, dialog, sounds), so they are wired in one place.
// Its work is done by the parts of the level run (levelrun/), which read
// these fields where they stand.
class GamePlayManager : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  GamePlayManager();
  GamePlayManager(const GamePlayManager&) = delete;
  GamePlayManager& operator=(const GamePlayManager&) = delete;

  engine::SceneObject* player = nullptr;
  engine::SceneObject* mainCam = nullptr;
  engine::SceneObject* mainCanvas = nullptr;
  engine::SceneObject* pausePanel = nullptr;
  engine::SceneObject* levelFailPanel = nullptr;
  engine::SceneObject* levelCompletePanel = nullptr;
  engine::SceneObject* confirmPanel = nullptr;
  engine::SceneObject* rateUsPanel = nullptr;
  engine::SceneObject* unlockPanel = nullptr;
  engine::SceneObject* unlockPanel2 = nullptr;
  engine::SceneObject* loadingPanel = nullptr;
  engine::SceneObject* reverseBtn = nullptr;
  engine::SceneObject* driveBtn = nullptr;
  engine::SceneObject* raceBtn = nullptr;
  engine::SceneObject* brakeBtn = nullptr;
  LevelManager* lm = nullptr;
  // The scene's countdown and mission dialog, for the components that use them.
  Timer* time = nullptr;
  DialogScript* dialogScript = nullptr;
  engine::Text* rewardText = nullptr;
  // The fail panel's line saying what ended the run; the end that takes effect writes it.
  engine::Text* failReasonText = nullptr;
  engine::SceneObject* nextBtn = nullptr;
  engine::SceneObject* finalCam = nullptr;
  engine::SceneObject* changeControlsBtn = nullptr;  // carries the Image whose sprite shows the next mode
  engine::Sprite steeringBtn;                        // the steering-wheel mode
  engine::Sprite ButtonBtn;                          // the steer-button mode
  engine::AudioSource* BtnSound = nullptr;
  engine::AudioSource* crashSound = nullptr;
  engine::AudioListener* listener = nullptr;
  bool oneTimeCheck = false;
  bool twoTimeCheck = false;
  bool adCheck = false;  // the level run has ended; guards both ends
  bool updateCheck = true;
  int startCount = 1;
  bool reverseCheck = false;   // the reverse button set is showing
  bool steeringCheck = false;  // the next switch selects the steering wheel
  std::vector<engine::SceneObject*> graphicsBtns;
  LevelStars* levelStars = nullptr;  // the level-complete panel's stars
  // The next-level button's label on the last level, where it leads to the
  // level selection; empty keeps the scene's label.
  std::string lastLevelNextLabel;
  // The settings screen, opened over the pause panel.
  SettingsPanel* settingsPanel = nullptr;
  // Records each run and drives the level's best one beside the player.
  GhostCar* ghost = nullptr;

  // Volume of the background music while a level is played.
  static constexpr float kMusicVolume = 0.3f;
  static constexpr const char* kRewardFailedText = RewardedSkip::kFailedText;

  void awake() override;
  void start() override;
  void update() override;

  // Ends of a run; after either has run, both return at once.
  void LevelComplete();
  void GameOver();
  // The car has entered the parking spot `spotZone`: the run's stars are
  // judged by how it stands in the zone's bay (the zone's parent) and the
  // time left now, not when the completion follows.
  void parked(engine::SceneObject& spotZone);

  void changeControls();
  void toggleReverse();
  void pauseGame();
  void resumeGame();
  void gotoLevelSelection();
  void restartGame();
  void restartGameWithAd();
  void toMainMenu();
  void toMainMenuWithAd();
  void ShowRewardedAd();
  void RateUs();
  void showAd();
  void nextLevel();
  void toggleRatePanel(bool val);
  void toggleConfirmPanel(bool val);
  void toggleComplatePanel(bool val);
  void toggleUnlockPanel(bool val);
  void toggleUnlockPanel2(bool val);
  // Hides the pause panel while the settings screen is open; it comes back
  // when the screen closes.
  void openSettings();

  // Scheduled calls and the rewarded callbacks.
  void testing1();
  void changeScene();
  void testReward();
  void failure();

 private:
  void relabelNextButton();
  float timeLeftSeconds() const;
  ParkResult parkResult() const;

  // The parts, in the order they are made: each refers only to those before it.
  LevelRunScene scene_;
  DrivingControls controls_;
  SettingsScreen settings_;
  PauseMenu pause_;
  LevelProgress progress_;
  RatePrompt ratePrompt_;
  ParkedSpot parkedSpot_;
  LevelEnd levelEnd_;
  LevelExits exits_;
  RewardedSkip rewardedSkip_;
};
