#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/ScreenRect.h"

namespace engine {
class SceneObject;
}

// The parts of the window the HUD leaves clear, where a view that must show
// something (the top-down view's car and goal) puts it.
struct HudFreeArea {
  // Window rectangles of the parts of `hud` that draw or take a press
  // (a UI rectangle with an image, a text or a button), as they lie while
  // the screen layer is on: only the objects below `hud` must be active. The
  // goal guide's arrow is left out: it shows only while its goal is off
  // screen, so it never lies over a goal a view frames.
  static std::vector<engine::ScreenRect> elementRects(const engine::SceneObject& hud, const engine::Vec2& screenPx);

  // The rectangles of a `screenPx` window that meet none of `covered`: for
  // every band between two horizontal edges (the window's or a rectangle's),
  // each stretch of it no rectangle crosses. The largest clear rectangles are
  // among them.
  static std::vector<engine::ScreenRect> clearRects(const std::vector<engine::ScreenRect>& covered,
                                                    const engine::Vec2& screenPx);
};
