#include "Assets/Scripts/gameplay/levelrun/PauseMenu.h"

#include "Assets/Scripts/ads/MavroAdHandler.h"
#include "Assets/Scripts/gameplay/levelrun/SettingsScreen.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

PauseMenu::PauseMenu(const LevelRunScene& scene, engine::SceneObject* const& pausePanel, const bool& runEnded,
                     SettingsScreen& settings, const char* settledCall)
    : scene_(scene), pausePanel_(pausePanel), runEnded_(runEnded), settings_(settings), settledCall_(settledCall) {}

void PauseMenu::pause() {
  engine::World& world = scene_.world();
  GameConstants::of(world).pauseCheck = true;
  scene_.setListener(false);
  scene_.playClick();
  world.setTimeScale(0.0f);
  if (pausePanel_) pausePanel_->setActive(true);
  MavroAdHandler::showPauseInterstitial(world);
  MavroAdHandler::showMREC(world);
}

// The settle call counts scaled time: asked for just before the time scale
// returns to 1, it runs kSettleSeconds after the resume.
void PauseMenu::resume() {
  engine::World& world = scene_.world();
  scene_.hub.invoke(settledCall_, kSettleSeconds);
  scene_.setListener(true);
  scene_.playClick();
  world.setTimeScale(1.0f);
  if (pausePanel_) pausePanel_->setActive(false);
  MavroAdHandler::hideMREC(world);
}

void PauseMenu::settled() { GameConstants::of(scene_.world()).pauseCheck = false; }

// The pause panel lives on the level's screen layer: while a mission
// message or a cut-scene has that layer hidden, a pause would stop the
// level behind a panel nobody sees, so the back key waits for the layer.
void PauseMenu::backKey() {
  if (settings_.back()) return;
  engine::SceneObject* canvas = scene_.mainCanvas;
  if (pausePanel_ && pausePanel_->activeSelf()) resume();
  else if (!runEnded_ && (!canvas || canvas->activeInHierarchy())) pause();
}
