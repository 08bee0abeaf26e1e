/*
 * Works out a control's extra growth from the anchor of the outermost fixed-size rectangle around
 * it.
 */
#include "platform/ui/UiScale.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace engine {

float UiScale::growthFor(float canvasScale) {
  if (!(canvasScale > 0.0f)) return 1.0f;
  // A scale of 0.52 gives 0.65 / 0.52 = 1.25; 0.4 would give 1.625 and is held to 1.3.
  return std::clamp(kComfortScale / canvasScale, 1.0f, kMostGrowth);
}

float UiScale::of(const SceneObject& object, float canvasScale) {
  const UiRect* outermost = nullptr;
  for (const SceneObject* o = &object; o && !o->getComponent<Canvas>(); o = o->parent()) {
    // Overwritten on the way up, so the match nearest the canvas remains.
    if (const UiRect* rect = o->getComponent<UiRect>(); rect && !rect->stretch) outermost = rect;
  }
  if (!outermost || !object.getComponentInParent<Canvas>()) return 1.0f;
  const bool centred = outermost->anchor.x == 0.5f && outermost->anchor.y == 0.5f;
  return centred ? 1.0f : growthFor(canvasScale);
}

}  // namespace engine
