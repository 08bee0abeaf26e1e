#include "platform/ui/ScreenRect.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace engine {

namespace {
// Reference pixels to window pixels of the canvas above `object`.
float canvasScale(const SceneObject& object, float windowWidth, float windowHeight) {
  if (const Canvas* canvas = object.getComponentInParent<Canvas>()) {
    return std::min(windowWidth / canvas->referenceWidth, windowHeight / canvas->referenceHeight);
  }
  return 1.0f;
}
}  // namespace

ScreenRect layoutRect(const SceneObject& object, float windowWidth, float windowHeight) {
  const UiRect* rect = object.getComponent<UiRect>();
  const SceneObject* parent = object.parent();
  if (!rect || object.getComponent<Canvas>()) return {0.0f, 0.0f, windowWidth, windowHeight};
  const ScreenRect outer = parent ? layoutRect(*parent, windowWidth, windowHeight)
                                  : ScreenRect{0.0f, 0.0f, windowWidth, windowHeight};
  const float scale = canvasScale(object, windowWidth, windowHeight);
  if (rect->stretch) {
    const float m = rect->margin * scale;
    return {outer.x + m, outer.y + m, std::max(0.0f, outer.width - 2 * m), std::max(0.0f, outer.height - 2 * m)};
  }
  const float w = rect->size.x * scale;
  const float h = rect->size.y * scale;
  const float px = outer.x + rect->anchor.x * outer.width + rect->offset.x * scale;
  const float py = outer.y + rect->anchor.y * outer.height + rect->offset.y * scale;
  return {px - rect->pivot.x * w, py - rect->pivot.y * h, w, h};
}

}  // namespace engine
