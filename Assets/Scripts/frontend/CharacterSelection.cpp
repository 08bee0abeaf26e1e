/*
 * Turns showroom button presses into a vehicle number, a lock display and, in the end, a scene
 * change. nextCar() and prevCar() step currentCharacter round the model list and pass it to
 * show(), which lights one model and reads that vehicle's key from the store. A locked vehicle
 * leads either to a panel naming the level it needs or to a rewarded advertisement, whose success
 * callback writes the same key that show() reads. toLevelSelection() records the choice in
 * GameConstants and schedules changeScene() by name.
 */
#include "Assets/Scripts/frontend/CharacterSelection.h"

#include <array>

#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/ads/MavroAdHandler.h"
#include "Assets/Scripts/gameplay/SetActiveIfPresent.h"
#include "Assets/Scripts/ads/RewardedRequest.h"
#include "Assets/Scripts/state/SceneNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"
#include "platform/ui/Text.h"

namespace {
using CS = CharacterSelection;
using Reg = engine::Registration<CS>;

// Sizes both tables below. The key table is one shorter because vehicle 1 has no key, so a new
// vehicle needs a key, a message and a higher count together.
constexpr int kVehicleCount = 7;
constexpr float kLevelSelectionDelaySeconds = 3.0f;

// Store key of vehicle n at element n - 2; vehicle 1 has none.
const std::array<const std::string*, kVehicleCount - 1> kLockKeys{
    &GameConstants::car1, &GameConstants::car2, &GameConstants::car3,
    &GameConstants::car4, &GameConstants::car5, &GameConstants::car6};

// What vehicle n needs, at element n - 1.
const std::array<const char*, kVehicleCount> kUnlockMessages{
    "", "Complete Level 3 to Unlock this Vehicle!", "", "Complete Level 10 to Unlock this Vehicle!",
    "Complete Level 15 to Unlock this Vehicle!", "Complete Level 20 to Unlock this Vehicle!",
    "Complete Level 25 to Unlock this Vehicle!"};

// Vehicle 2 maps to element 0 (car1) and vehicle 7 to element 5 (car6). Vehicle 1 and numbers out
// of range give nullptr, so callers must test the result before using it.
const std::string* lockKeyOf(int vehicle) {
  return vehicle >= 2 && vehicle <= kVehicleCount ? kLockKeys[static_cast<std::size_t>(vehicle - 2)] : nullptr;
}
}  // namespace

// toLevelSelection() schedules "changeScene" by this string, so the name here and the one there
// must change together.
void CharacterSelection::registerType() {
  Reg("CharacterSelection",
      {Reg::field("btnSound", &CS::btnSound), Reg::field("loading", &CS::loading),
      Reg::field("characters", &CS::characters), Reg::field("lockImg", &CS::lockImg),
      Reg::field("dialogTxt", &CS::dialogTxt), Reg::field("selectBtn", &CS::selectBtn),
      Reg::field("unlockBtn", &CS::unlockBtn), Reg::field("confirmationPanel", &CS::confirmationPanel),
      Reg::field("completionPanel", &CS::completionPanel), Reg::field("completionPanel2", &CS::completionPanel2),
      Reg::field("completionText", &CS::completionText), Reg::field("currentCharacter", &CS::currentCharacter)},
      {Reg::method("nextCar", &CS::nextCar), Reg::method("prevCar", &CS::prevCar),
      Reg::method("unlockCharacter", &CS::unlockCharacter), Reg::method("ShowRewardedAd", &CS::ShowRewardedAd),
      Reg::method("testReward", &CS::testReward), Reg::method("failure", &CS::failure),
      Reg::method("toggleConfirmationPanel", &CS::toggleConfirmationPanel),
      Reg::method("toggleCompletionPanel", &CS::toggleCompletionPanel),
      Reg::method("hideCompletionPanel2", &CS::hideCompletionPanel2),
      Reg::method("toLevelSelection", &CS::toLevelSelection), Reg::method("changeScene", &CS::changeScene),
      Reg::method("toMainMenu", &CS::toMainMenu)});
}

// currentCharacter is 0 by default, so the step in nextCar() lands on vehicle 1, with the click
// sound on entry. A scene that sets the field to 2 opens on vehicle 3.
void CharacterSelection::start() {
  GameConstants::of(world()).activeScene = 3;
  nextCar();
}

void CharacterSelection::playClick() {
  if (btnSound) btnSound->play();
}

// The ring is as long as the model list: with 7 models, 7 goes to 8, which is past the end and
// becomes 1. An empty list also gives 1, and show() then lights no model.
void CharacterSelection::nextCar() {
  playClick();
  int n = currentCharacter + 1;
  if (n > static_cast<int>(characters.size())) n = 1;
  currentCharacter = n;
  show(n, "next def");
}

// Going back from 1 gives 0, which wraps to the last model, 7 of 7. With an empty list the result
// stays 0, which show() handles in its out-of-range branch.
void CharacterSelection::prevCar() {
  playClick();
  int n = currentCharacter - 1;
  if (n <= 0) n = static_cast<int>(characters.size());
  currentCharacter = n;
  show(n, "prev def");
}

void CharacterSelection::show(int vehicle, const char* fallbackLine) {
  if (vehicle < 1 || vehicle > kVehicleCount) {
    // A scene with more models than the game knows vehicles: show the first
    // one as a vehicle that can be taken rather than a blank stand.
    engine::Log::shared().info(fallbackLine);
    for (std::size_t i = 0; i < characters.size() && i < 3; ++i) setActiveIfPresent(characters[i], i == 0);
    setLockDisplay(true);
    return;
  }
  // Everything is hidden first, so the model shown before needs no tracking.
  for (engine::SceneObject* model : characters) setActiveIfPresent(model, false);
  // The list may hold fewer models than kVehicleCount, so the index is checked before use; the
  // lock display is set even when there is no model to light.
  if (static_cast<std::size_t>(vehicle) <= characters.size())
    setActiveIfPresent(characters[static_cast<std::size_t>(vehicle - 1)], true);
  const std::string* key = lockKeyOf(vehicle);
  // The null test comes first, so a vehicle without a key counts as unlocked and the key is not
  // dereferenced. A missing key reads as 0, and only a stored 1 unlocks.
  setLockDisplay(!key || engine::WorldStore::of(world()).getInt(*key, 0) == 1);
}

// Keeps the three objects consistent: select is offered exactly when the lock picture and the
// unlock button are hidden.
void CharacterSelection::setLockDisplay(bool unlocked) {
  setActiveIfPresent(lockImg, !unlocked);
  setActiveIfPresent(selectBtn, unlocked);
  setActiveIfPresent(unlockBtn, !unlocked);
}

// Vehicle 4 reads element 3, the Level 10 message. Numbers outside 1 to 7 give an empty string
// instead of reading past the table.
const char* CharacterSelection::unlockMessage(int vehicle) {
  return vehicle >= 1 && vehicle <= kVehicleCount ? kUnlockMessages[static_cast<std::size_t>(vehicle - 1)] : "";
}

// Only explains what is needed and changes no lock. Vehicle 3 uses its own panel, vehicles 2 and 4
// to 7 share the second panel with a text from the table, and vehicle 1 does nothing.
void CharacterSelection::unlockCharacter() {
  if (currentCharacter == 3) {
    toggleCompletionPanel(true);
  } else if (currentCharacter >= 2 && currentCharacter <= kVehicleCount) {
    toggleCompletionPanel2(true, unlockMessage(currentCharacter));
  }
}

// Nothing is unlocked here: the outcome arrives through one of the two callbacks, and the key is
// written in testReward().
void CharacterSelection::ShowRewardedAd() {
  playClick();
  requestRewarded(*this, &CharacterSelection::testReward, &CharacterSelection::failure);
}

// The key is saved at once, so the unlock does not wait for a later save. Vehicle 1 has no key, so
// nothing is stored for it, yet the display below is still updated.
void CharacterSelection::testReward() {
  if (const std::string* key = lockKeyOf(currentCharacter)) {
    engine::Store& store = engine::WorldStore::of(world());
    store.setInt(*key, 1);
    store.save();
  }
  // The same state as setLockDisplay(true), with the confirmation panel closed as well; the model
  // on show stays as it is.
  setActiveIfPresent(lockImg, false);
  setActiveIfPresent(confirmationPanel, false);
  setActiveIfPresent(unlockBtn, false);
  setActiveIfPresent(selectBtn, true);
}

void CharacterSelection::failure() {
  if (dialogTxt) dialogTxt->text = kRewardFailedText;
}

// The lock picture and the panel swap places: opening the panel hides the picture, closing it
// brings the picture back.
void CharacterSelection::togglePanel(engine::SceneObject* panel, bool val) {
  setActiveIfPresent(lockImg, !val);
  setActiveIfPresent(panel, val);
}

void CharacterSelection::toggleConfirmationPanel(bool val) { togglePanel(confirmationPanel, val); }

void CharacterSelection::toggleCompletionPanel(bool val) { togglePanel(completionPanel, val); }

// The text is set before the panel appears and only on opening, so closing leaves the last message
// in place and ignores str.
void CharacterSelection::toggleCompletionPanel2(bool val, const std::string& str) {
  if (val && completionText) completionText->text = str;
  togglePanel(completionPanel2, val);
}

void CharacterSelection::hideCompletionPanel2() { togglePanel(completionPanel2, false); }

// The vehicle is recorded before the wait starts, so the choice is already in GameConstants when
// changeScene() runs 3 s later.
void CharacterSelection::toLevelSelection() {
  GameConstants::of(world()).activeCharacter = currentCharacter;
  playClick();
  setActiveIfPresent(loading, true);
  invoke("changeScene", kLevelSelectionDelaySeconds);
  MavroAdHandler::showMREC(world());
}

// Hides the medium rectangle that toLevelSelection() put up; without this call nothing here would
// take it down on leaving.
void CharacterSelection::changeScene() {
  world().loadScene(scenes::kLevelSelection);
  MavroAdHandler::hideMREC(world());
}

void CharacterSelection::toMainMenu() {
  playClick();
  world().loadScene(scenes::kMainMenu);
}
