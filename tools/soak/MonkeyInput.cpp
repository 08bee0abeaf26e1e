#include "tools/soak/MonkeyInput.h"

#include <algorithm>
#include <vector>

#include "Assets/Scripts/state/SceneNames.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "sdk/services/SdkServices.h"

namespace soak {

namespace {

// The one button this player never presses: the main menu's confirmation
// that leaves the game, which would end the session.
bool leavesTheGame(const engine::Button& button) {
  return std::any_of(button.onClick.begin(), button.onClick.end(),
                     [](const engine::ButtonBinding& binding) { return binding.method == "YesExit"; });
}

std::vector<engine::Button*> liveButtons(engine::World& world, bool clickable) {
  std::vector<engine::Button*> found;
  for (engine::SceneObject* object : world.objects()) {
    if (object->isBeingDestroyed() || !object->activeInHierarchy()) continue;
    auto* button = object->getComponent<engine::Button>();
    if (!button || !button->isActiveAndEnabled() || !button->interactable) continue;
    if (button->onClick.empty() != clickable && !leavesTheGame(*button)) found.push_back(button);
  }
  return found;
}

}  // namespace

bool MonkeyInput::chance(double perSecond, double frameSeconds) {
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < perSecond * frameSeconds;
}

void MonkeyInput::act(engine::World& world, engine::SdkServices* ads, double frameSeconds) {
  if (chance(2.0, frameSeconds)) changeDriving(world);
  if (chance(1.0, frameSeconds)) clickSomeButton(world);
  if (chance(0.05, frameSeconds)) {
    world.input().pressKey("escape");
  } else {
    world.input().releaseKey("escape");
  }
  if (chance(paused_ ? 1.0 : 0.02, frameSeconds)) {
    paused_ = !paused_;
    world.setApplicationPaused(paused_);
  }
  if (ads) closeAds(*ads, frameSeconds);
}

void MonkeyInput::hold(engine::World& world, const std::string& key, bool down) {
  if (down) {
    world.input().pressKey(key);
  } else {
    world.input().releaseKey(key);
  }
}

void MonkeyInput::changeDriving(engine::World& world) {
  // Keys drive only in a level: in the menus the arrows and space move and
  // press the focus, which could reach the exit confirmation.
  if (world.activeSceneName() != scenes::kGamePlay) {
    for (const char* key : {"up", "down", "left", "right", "space"}) hold(world, key, false);
    return;
  }
  const auto throttle = random_() % 3;
  hold(world, "up", throttle == 0);
  hold(world, "down", throttle == 1);
  const auto steer = random_() % 3;
  hold(world, "left", steer == 0);
  hold(world, "right", steer == 1);
  hold(world, "space", random_() % 6 == 0);
  for (engine::Button* control : liveButtons(world, false)) control->setHeld(random_() % 4 == 0);
}

void MonkeyInput::clickSomeButton(engine::World& world) {
  const std::vector<engine::Button*> buttons = liveButtons(world, true);
  if (buttons.empty()) return;
  buttons[random_() % buttons.size()]->click();
  ++clicks_;
}

// A full-screen ad stays until this player has had enough of it: anywhere
// from a moment to half a minute, so some rewarded ads end early.
void MonkeyInput::closeAds(engine::SdkServices& ads, double frameSeconds) {
  const bool shown = ads.simulatedAdMediation().shownFullScreenAd() || ads.simulatedAdNetwork().shownInterstitial();
  if (!shown) {
    adWatchedSeconds_ = 0.0;
    adPatienceSeconds_ = std::uniform_real_distribution<double>(0.0, 30.0)(random_);
    return;
  }
  adWatchedSeconds_ += frameSeconds;
  if (adWatchedSeconds_ < adPatienceSeconds_) return;
  if (ads.simulatedAdMediation().closeShownAd()) ++adsClosed_;
  if (ads.simulatedAdNetwork().closeShownInterstitial()) ++adsClosed_;
}

}  // namespace soak
