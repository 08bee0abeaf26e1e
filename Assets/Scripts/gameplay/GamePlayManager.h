#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/Sprite.h"

namespace engine {
class AudioListener;
class AudioSource;
class SceneObject;
class Text;
class VehicleController;
}  // namespace engine

class DialogScript;
class GhostCar;
class LevelManager;
class LevelStars;
struct PlayerSetting;
class SettingsPanel;
class Timer;
struct ParkResult;

// Hub of the gameplay scene. On start it clears GameConstants' per-level
// flags; its public methods are the targets of the HUD and end-panel buttons
// (control mode, gear, pause/resume, leave, retry, next, rewarded skip,
// rating). LevelComplete and GameOver are guarded by `adCheck`: whichever
// runs first ends the run and the other becomes a no-op. Methods that leave
// the level do so by loading a scene.
//
// It holds the scene references other gameplay components need (player,
// cameras, canvas, timer, dialog, sounds), so they are wired in one place.
class GamePlayManager : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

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
  static constexpr float kResumeSettleSeconds = 0.4f;
  static constexpr float kLeaveDelaySeconds = 3.0f;
  static constexpr const char* kRewardFailedText = "No Reward At the Moment or No Internet!";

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
  void updateGUI();
  engine::VehicleController* vehicle() const;
  // The steps both ends share; false once the run has already ended.
  bool endRun(engine::SceneObject* panel);
  // The back key closes the settings screen if it is open, else pauses a
  // running level and resumes a paused one; once the run has ended its
  // panels' own buttons lead on.
  void backKey();
  void leaveAfterDelay();
  // Past the last level, loads the level selection on the last level's
  // page and returns true; otherwise does nothing.
  bool leaveAfterTheLastLevel();
  void relabelNextButton();
  ParkResult parkResult() const;
  void playClick();
  void setListener(bool on);

  engine::SceneObject* parkedZone_ = nullptr;
  float parkedTimeLeft_ = 0.0f;
  // The player's steering sensitivities, given to the vehicle controller.
  void applySensitivities();
  void settingChanged(const PlayerSetting& setting);
  void settingsClosed();
  void listenToSettings();

  bool settingsOverPause_ = false;
};
