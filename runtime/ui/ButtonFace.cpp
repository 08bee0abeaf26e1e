/*
 * Works out the geometry of a button's face and label in one place; the label is laid out on the
 * face, so it moves down with a press.
 */
#include "runtime/ui/ButtonFace.h"

#include <algorithm>

namespace engine {

namespace {
// How high the darker edge under a button's face is drawn.
float edgeDepth(const UiButton& button) { return std::clamp(button.rect.height * 0.07f, 2.0f, 6.0f); }
}  // namespace

PixelRect buttonFace(const UiButton& button) {
  const PixelRect& r = button.rect;
  const float depth = edgeDepth(button);
  // A button 50 px high has an edge of 3.5 px and a face of 46.5 px; pressing moves the face down
  // 1.05 px and leaves 2.45 px of edge showing.
  const float lift = button.pressed ? depth * 0.3f : 0.0f;
  return {r.x, r.y + lift, r.width, r.height - depth};
}

UiText buttonLabel(const UiButton& button) {
  UiText label;
  label.rect = buttonFace(button);
  label.text = button.label;
  label.sizePx = std::min(button.labelSizePx, label.rect.height * 0.8f);
  label.colour = button.labelColour;
  label.horizontalAlign = HorizontalAlign::Centre;
  label.verticalAlign = VerticalAlign::Middle;
  label.bold = true;
  return label;
}

}  // namespace engine
