#pragma once

#include "platform/math/Math.h"

namespace engine {

class SceneObject;

// A rectangle in window pixels from the top-left.
struct ScreenRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  bool contains(const Vec2& p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

// Where a UI object lies on a window of the given size: its UI rectangle
// laid out through its parents up to the canvas. The local scale of the
// object and of its parents below the canvas shrinks or grows it around its
// pivot (a stretched rectangle around its centre), so an animator's scale
// track makes a panel pop up or shrink away with everything on it.
ScreenRect layoutRect(const SceneObject& object, float windowWidth, float windowHeight);

// Window pixels per reference pixel of the canvas above `object` (1 without
// one): the reference screen fitted to the window, grown on a small screen
// where UiScale says so.
float canvasScale(const SceneObject& object, float windowWidth, float windowHeight);

// The product of the local x and y scales of the object and its parents
// below the canvas: how much larger than authored its UI is drawn.
Vec2 uiScale(const SceneObject& object);

}  // namespace engine
