/*
 * Rules the view out one condition at a time: a canvas, camera or panel that is not set blocks
 * nothing, while a player that is not set or inactive does.
 */
#include "Assets/Scripts/hud/DrivingView.h"

#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/settings/SettingsPanel.h"
#include "platform/core/SceneObject.h"

bool DrivingView::isShowing(const GamePlayManager& gpm) {
  if (gpm.adCheck) return false;
  if (gpm.mainCanvas && !gpm.mainCanvas->activeInHierarchy()) return false;
  if (gpm.finalCam && gpm.finalCam->activeInHierarchy()) return false;
  if (gpm.pausePanel && gpm.pausePanel->activeInHierarchy()) return false;
  if (gpm.settingsPanel && gpm.settingsPanel->isOpen()) return false;
  return gpm.player && gpm.player->activeInHierarchy();
}
