/*
 * Checks the view first, so a hidden view skips the setting.
 */
#include "Assets/Scripts/hud/AidSwitch.h"

#include "Assets/Scripts/hud/DrivingView.h"

bool AidSwitch::showing(const GamePlayManager& gpm, engine::World& world) {
  return DrivingView::isShowing(gpm) && setting_.on(world);
}
