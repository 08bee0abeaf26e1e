/*
 * Turns an authored UI rectangle into window pixels by recursing up the parents and placing each
 * rectangle inside its parent's result. Sizes, offsets and margins are multiplied by the canvas
 * scale and the parents' local scales, while anchors are fractions of the parent's already scaled
 * rectangle. Nothing is cached, so each call walks the ancestors again.
 */
#include "platform/ui/ScreenRect.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScale.h"

namespace engine {

float canvasScale(const SceneObject& object, float windowWidth, float windowHeight) {
  if (const Canvas* canvas = object.getComponentInParent<Canvas>()) {
    const float fit = std::min(windowWidth / canvas->referenceWidth, windowHeight / canvas->referenceHeight);
    return fit * UiScale::of(object, fit);
  }
  return 1.0f;
}

Vec2 uiScale(const SceneObject& object) {
  Vec2 scale{1.0f};
  for (const SceneObject* o = &object; o && !o->getComponent<Canvas>(); o = o->parent()) {
    const Vec3 local = o->transform().localScale();
    scale *= Vec2(local.x, local.y);
  }
  return scale;
}

ScreenRect layoutRect(const SceneObject& object, float windowWidth, float windowHeight) {
  const UiRect* rect = object.getComponent<UiRect>();
  const SceneObject* parent = object.parent();
  // Ends the recursion: an object without a UiRect counts as the whole window, just as the canvas
  // does.
  if (!rect || object.getComponent<Canvas>()) return {0.0f, 0.0f, windowWidth, windowHeight};
  const ScreenRect outer = parent ? layoutRect(*parent, windowWidth, windowHeight)
                                  : ScreenRect{0.0f, 0.0f, windowWidth, windowHeight};
  // The object's own scale stays out of this factor, so it resizes the rectangle without moving
  // its pivot point.
  const Vec2 inherited = (parent ? uiScale(*parent) : Vec2{1.0f}) * canvasScale(object, windowWidth, windowHeight);
  const Vec3 own = object.transform().localScale();
  if (rect->stretch) {
    const Vec2 m = rect->margin * inherited;
    const float w = std::max(0.0f, outer.width - 2 * m.x) * own.x;
    const float h = std::max(0.0f, outer.height - 2 * m.y) * own.y;
    return {outer.x + outer.width / 2 - w / 2, outer.y + outer.height / 2 - h / 2, w, h};
  }
  const float w = rect->size.x * inherited.x * own.x;
  const float h = rect->size.y * inherited.y * own.y;
  const float px = outer.x + rect->anchor.x * outer.width + rect->offset.x * inherited.x;
  const float py = outer.y + rect->anchor.y * outer.height + rect->offset.y * inherited.y;
  // With pivot 0.5, an own scale of 2 takes a width from 100 to 200 and the left edge 50 further
  // left.
  return {px - rect->pivot.x * w, py - rect->pivot.y * h, w, h};
}

}  // namespace engine
