#pragma once

namespace engine {

class SceneObject;

// How much larger than its canvas's scale a control is drawn on a small
// screen, so that a finger still hits it. The canvas shrinks the reference
// screen to fit the window; on a phone that leaves a control of 64 reference
// pixels some 35 points wide, too small a target. Window sizes are window
// coordinates (points: a browser's CSS pixels), which follow a screen's
// physical size better than its pixels do.
//
// Only what is anchored to an edge of the screen grows (the HUD's controls
// and the menus' corner buttons, towards the middle, where there is room).
// A centred card keeps the canvas's scale: it is laid out to fit the
// reference screen, clear of the ad views, and would outgrow both.
class UiScale {
 public:
  // Below this canvas scale (window points per reference pixel) controls
  // grow, so that one of 64 reference pixels stays over 40 points...
  static constexpr float kComfortScale = 0.65f;
  // ... by at most this much.
  static constexpr float kMostGrowth = 1.3f;

  // The growth for a canvas drawn at `canvasScale`: 1 at comfortable scales.
  static float growthFor(float canvasScale);
  // The growth that applies to `object`: growthFor(canvasScale) when the
  // outermost fixed-size rectangle it lies on (itself, or the ancestor
  // nearest its canvas that does not stretch) is anchored to an edge; 1 for
  // a centred one, for a stretched layer and outside a canvas.
  static float of(const SceneObject& object, float canvasScale);
};

}  // namespace engine
