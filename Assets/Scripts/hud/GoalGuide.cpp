/*
 * Points an arrow at an off-screen goal on each late update. The level's goals are gathered once;
 * each frame then picks the current one, projects it through the gameplay camera and lets
 * GuideArrowPlacement choose a window point and angle. Placement works in window pixels but UI
 * offsets in reference pixels, so the canvas scale converts both ways. With no goal, camera or
 * driving view, arrow and label are hidden together.
 */
#include "Assets/Scripts/hud/GoalGuide.h"

#include <cmath>
#include <string>

#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/hud/DrivingView.h"
#include "Assets/Scripts/hud/GuideArrowPlacement.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace {
using Reg = engine::Registration<GoalGuide>;

std::string metresText(float metres) { return std::to_string(std::lround(metres)) + " m"; }
}  // namespace

void GoalGuide::registerType() {
  Reg("GoalGuide", {Reg::field("gpm", &GoalGuide::gpm), Reg::field("arrow", &GoalGuide::arrow),
                    Reg::field("distanceText", &GoalGuide::distanceText),
                    Reg::field("edgeInset", &GoalGuide::edgeInset), Reg::field("topInset", &GoalGuide::topInset),
                    Reg::field("labelGap", &GoalGuide::labelGap)});
}

engine::Camera* GoalGuide::gameplayCamera() const {
  if (!gpm->mainCam || !gpm->mainCam->activeInHierarchy()) return nullptr;
  auto* camera = gpm->mainCam->getComponent<engine::Camera>();
  return camera && camera->enabled() ? camera : nullptr;
}

void GoalGuide::lateUpdate() {
  if (!gpm || !arrow) return;
  // Tried again each frame until a level group is active; after that the same list is kept.
  if (!goals_) goals_ = LevelGoals::ofPlayedLevel(gpm->lm);
  engine::Camera* camera = gameplayCamera();
  // isShowing returns true only with a player set, which the dereference below needs.
  if (!goals_ || !camera || !DrivingView::isShowing(*gpm)) return show(false);
  const engine::Vec3 from = gpm->player->transform().position();
  const std::optional<engine::Vec3> goal = goals_->current(world(), from);
  if (!goal) return show(false);

  const engine::Vec2 screen = world().input().screenSize();
  const float scale = engine::canvasScale(*arrow, screen.x, screen.y);
  // At a scale of 0.5 the default insets of 60 and 200 become 30 and 100 window pixels.
  const float side = edgeInset * scale;
  const GuideArrowPlacement placement = GuideArrowPlacement::place(camera->worldToScreenPoint(*goal, screen), screen,
                                                                   {side, topInset * scale, side, side});
  show(placement.visible);
  if (!placement.visible) return;
  placeAt(*arrow, placement.centrePx, scale);
  arrow->transform().setLocalEulerAngles({0.0f, 0.0f, placement.angleDegrees});
  if (distanceText) {
    const float turn = glm::radians(placement.angleDegrees);
    // Opposite to the arrow's heading, with y downwards: at 90 degrees the arrow points right and
    // this is (-1, 0), so the label sits to its left.
    const engine::Vec2 inwards{-std::sin(turn), std::cos(turn)};
    placeAt(distanceText->object(), placement.centrePx + inwards * labelGap * scale, scale);
    const engine::Vec3 gap = *goal - from;
    distanceText->text = metresText(std::hypot(gap.x, gap.z));
  }
}

void GoalGuide::show(bool visible) {
  if (arrow->activeSelf() != visible) arrow->setActive(visible);
  if (distanceText && distanceText->object().activeSelf() != visible) distanceText->object().setActive(visible);
}

void GoalGuide::placeAt(engine::SceneObject& uiObject, const engine::Vec2& windowPx, float canvasScale) {
  auto* rect = uiObject.getComponent<engine::UiRect>();
  if (!rect || canvasScale <= 0.0f) return;
  const engine::Vec2 screen = uiObject.world().input().screenSize();
  const engine::ScreenRect parent = uiObject.parent() ? engine::layoutRect(*uiObject.parent(), screen.x, screen.y)
                                                      : engine::ScreenRect{0.0f, 0.0f, screen.x, screen.y};
  rect->anchor = {0.0f, 0.0f};
  rect->pivot = {0.5f, 0.5f};
  // Relative to the parent's corner, then back to reference pixels: x 530 in a parent starting at
  // 50 gives 240 at scale 2.
  rect->offset = (windowPx - engine::Vec2(parent.x, parent.y)) / canvasScale;
}
