#pragma once

#include <glm/glm.hpp>

#include <string>
#include <variant>

namespace engine {

// Pixels from the window's top-left corner, y down (window coordinates, not
// the drawable's: on a high-density display both differ by the display scale).
struct PixelRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  bool contains(glm::vec2 pointPx) const {
    return pointPx.x >= x && pointPx.x < x + width && pointPx.y >= y && pointPx.y < y + height;
  }
  bool operator==(const PixelRect&) const = default;
};

enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct UiPanel {
  PixelRect rect;
  glm::vec4 colour{0.0f, 0.0f, 0.0f, 0.5f};
  float cornerRadiusPx = 0.0f;
  // A blocking item stops presses from reaching the buttons drawn before
  // (under) it, as a modal popup must.
  bool blocksPointer = true;
  bool operator==(const UiPanel&) const = default;
};

struct UiText {
  PixelRect rect;
  std::string text;  // UTF-8; '\n' breaks lines
  float sizePx = 24.0f;
  glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  HorizontalAlign horizontalAlign = HorizontalAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Top;
  bool bold = false;
  // Break lines at spaces so they fit the rectangle's width.
  bool wrap = true;
  // A soft dark copy under the text keeps it readable over the 3D view.
  bool shadow = false;
  bool operator==(const UiText&) const = default;
};

struct UiImage {
  PixelRect rect;
  // Empty: a plain rectangle of the colour. Otherwise a built-in sprite
  // ("circle", "ring", "steering_wheel", "arrow" pointing up) or a PNG file
  // path, tinted by the colour.
  std::string sprite;
  glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  // Clockwise on screen, about the rectangle's centre (a turning steering wheel).
  float rotationDegrees = 0.0f;
  bool blocksPointer = true;
  bool operator==(const UiImage&) const = default;
};

struct UiButton {
  PixelRect rect;
  std::string label;
  int id = 0;  // reported back when the button is clicked or held
  glm::vec4 colour{0.16f, 0.55f, 0.95f, 1.0f};
  glm::vec4 labelColour{1.0f, 1.0f, 1.0f, 1.0f};
  float labelSizePx = 28.0f;
  float cornerRadiusPx = 12.0f;
  // Optional sprite drawn in the button under the label (same names as UiImage).
  std::string sprite;
  // A button that is not interactable is drawn greyed, takes no clicks, and
  // still keeps presses from reaching what lies under it.
  bool interactable = true;
  // Drawn pushed in: the pointer holds it and is over it.
  bool pressed = false;
  // The keyboard and gamepad focus may rest on it; `focusPreference` as in
  // FocusTarget (platform/ui/FocusNavigator.h).
  bool focusable = true;
  int focusPreference = -1;
  // Drawn with a ring round it: the focus is on it and the player uses keys or a gamepad.
  bool focused = false;
  bool operator==(const UiButton&) const = default;
};

// Drawn in list order: later items are on top.
using UiItem = std::variant<UiPanel, UiText, UiImage, UiButton>;

}  // namespace engine
