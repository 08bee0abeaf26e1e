#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {
class AudioSource;
class SceneObject;
class Text;
}  // namespace engine

// The controller of the vehicle showroom: one vehicle on show at a time, in a
// ring, with its lock state read from the store at every display. A locked
// vehicle is unlocked by its milestone level or at once by a rewarded
// advertisement; taking an unlocked one leads to the level selection 3 s
// later with the medium rectangle on screen meanwhile.
class CharacterSelection : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  static constexpr const char* kRewardFailedText = "No Reward At the Moment Or No Internet Available!";
  // What `completionText` says vehicle n needs; empty where the scene's own
  // completion panel says it (vehicle 3) or nothing is needed (vehicle 1).
  static const char* unlockMessage(int vehicle);

  engine::AudioSource* btnSound = nullptr;
  engine::SceneObject* loading = nullptr;
  std::vector<engine::SceneObject*> characters;  // element n - 1: vehicle n
  engine::SceneObject* lockImg = nullptr;
  engine::Text* dialogTxt = nullptr;
  engine::SceneObject* selectBtn = nullptr;
  engine::SceneObject* unlockBtn = nullptr;
  engine::SceneObject* confirmationPanel = nullptr;
  engine::SceneObject* completionPanel = nullptr;
  engine::SceneObject* completionPanel2 = nullptr;
  engine::Text* completionText = nullptr;
  int currentCharacter = 0;  // vehicle on show, 1-based; 0 before the first display

  void start() override;

  void nextCar();
  void prevCar();
  void unlockCharacter();
  void ShowRewardedAd();
  // The rewarded advertisement's success and failure callbacks.
  void testReward();
  void failure();
  void toggleConfirmationPanel(bool val);
  void toggleCompletionPanel(bool val);
  void toggleCompletionPanel2(bool val, const std::string& str);
  void hideCompletionPanel2();
  void toLevelSelection();
  // Run by the scheduled call of toLevelSelection.
  void changeScene();
  void toMainMenu();

 private:
  void playClick();
  void show(int vehicle, const char* fallbackLine);
  void setLockDisplay(bool unlocked);
  void togglePanel(engine::SceneObject* panel, bool val);
};
