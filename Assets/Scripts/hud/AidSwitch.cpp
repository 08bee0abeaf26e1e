#include "Assets/Scripts/hud/AidSwitch.h"

#include "Assets/Scripts/hud/DrivingView.h"
#include "Assets/Scripts/settings/PlayerSettings.h"
#include "platform/store/WorldStore.h"

bool AidSwitch::showing(const GamePlayManager& gpm, engine::World& world) {
  const bool viewShowing = DrivingView::isShowing(gpm);
  if (viewShowing && !viewWasShowing_) on_ = PlayerSettings::read(engine::WorldStore::of(world), setting_) == 1;
  viewWasShowing_ = viewShowing;
  return viewShowing && on_;
}
